#include "engine/physics/BroadPhase.hpp"

#include <algorithm>

namespace rf {

namespace {

// Along the road most candidates lie in other lanes: x rejects first.
bool mayTouch(const Proxy& p, const Proxy& q) {
  return p.bounds.min.x <= q.bounds.max.x && p.bounds.max.x >= q.bounds.min.x && (p.body || q.body) &&
         p.body != q.body && p.bounds.overlaps(q.bounds);
}

bool sweepsBefore(const Proxy& p, const Proxy& q) {
  if (p.bounds.min.z != q.bounds.min.z) return p.bounds.min.z < q.bounds.min.z;
  return p.id < q.id;
}

}  // namespace

std::vector<OverlapPair> findOverlaps(std::vector<Proxy> proxies) {
  std::vector<OverlapPair> pairs;
  findOverlaps(proxies, pairs);
  return pairs;
}

void sortForSweep(std::vector<Proxy>& proxies) {
  // An insertion sort, given up for a full sort once it has shifted a few times as
  // many places as there are proxies (a scene just built, or a big jump).
  const size_t budget = 4 * proxies.size() + 16;
  size_t shifted = 0;
  for (size_t i = 1; i < proxies.size(); ++i) {
    if (!sweepsBefore(proxies[i], proxies[i - 1])) continue;
    const Proxy moving = proxies[i];
    size_t j = i;
    for (; j > 0 && sweepsBefore(moving, proxies[j - 1]); --j) proxies[j] = proxies[j - 1];
    proxies[j] = moving;
    shifted += i - j;
    if (shifted > budget) {
      std::sort(proxies.begin(), proxies.end(), sweepsBefore);
      return;
    }
  }
}

void findOverlaps(std::vector<Proxy>& proxies, std::vector<OverlapPair>& pairs) {
  sortForSweep(proxies);
  pairs.clear();
  for (size_t i = 0; i < proxies.size(); ++i) {
    const Proxy& p = proxies[i];
    // Later proxies start at or beyond p's start; once one starts past p's end, all do.
    for (size_t j = i + 1; j < proxies.size() && proxies[j].bounds.min.z <= p.bounds.max.z; ++j) {
      const Proxy& q = proxies[j];
      if (!mayTouch(p, q)) continue;
      const bool pFirst = p.id < q.id;
      pairs.push_back({{pFirst ? p.id : q.id, pFirst ? q.id : p.id},
                       p.trigger || q.trigger,
                       pFirst ? p.collider : q.collider,
                       pFirst ? q.collider : p.collider});
    }
  }
  std::sort(pairs.begin(), pairs.end(),
            [](const OverlapPair& x, const OverlapPair& y) { return x.key < y.key; });
}

}  // namespace rf
