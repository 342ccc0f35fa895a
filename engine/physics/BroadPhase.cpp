#include "engine/physics/BroadPhase.hpp"

#include <algorithm>

namespace rf {

namespace {

bool mayTouch(const Proxy& p, const Proxy& q) {
  return (p.body || q.body) && p.body != q.body && p.bounds.overlaps(q.bounds);
}

}  // namespace

std::vector<OverlapPair> findOverlaps(std::vector<Proxy> proxies) {
  std::vector<OverlapPair> pairs;
  findOverlaps(proxies, pairs);
  return pairs;
}

void findOverlaps(std::vector<Proxy>& proxies, std::vector<OverlapPair>& pairs) {
  std::sort(proxies.begin(), proxies.end(), [](const Proxy& p, const Proxy& q) {
    if (p.bounds.min.z != q.bounds.min.z) return p.bounds.min.z < q.bounds.min.z;
    return p.id < q.id;
  });
  pairs.clear();
  for (size_t i = 0; i < proxies.size(); ++i) {
    const Proxy& p = proxies[i];
    // Later proxies start at or beyond p's start; once one starts past p's end, all do.
    for (size_t j = i + 1; j < proxies.size() && proxies[j].bounds.min.z <= p.bounds.max.z; ++j) {
      const Proxy& q = proxies[j];
      if (!mayTouch(p, q)) continue;
      pairs.push_back({{std::min(p.id, q.id), std::max(p.id, q.id)}, p.trigger || q.trigger});
    }
  }
  std::sort(pairs.begin(), pairs.end(),
            [](const OverlapPair& x, const OverlapPair& y) { return x.key < y.key; });
}

}  // namespace rf
