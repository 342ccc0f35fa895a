#include "engine/physics/BroadPhase.hpp"

#include <algorithm>

namespace rf {

namespace {

// Every test at once, without a branch: which candidates touch is too hard to
// guess for a branch to pay (most lie in other lanes, some on the same body).
bool mayTouch(const Proxy& p, const Proxy& q) {
  const Aabb &a = p.bounds, &b = q.bounds;
  const bool across =
      (a.min.x <= b.max.x) & (a.max.x >= b.min.x) & (a.min.y <= b.max.y) & (a.max.y >= b.min.y);
  const bool along = (a.min.z <= b.max.z) & (a.max.z >= b.min.z);
  const bool moving = ((p.body != nullptr) | (q.body != nullptr)) & (p.body != q.body);
  return across & along & moving;
}

// Sorts small packed keys instead of whole pairs when the ids fit in 32 bits, as they
// do in any real run; the order is the same, since keys are unique.
void sortByKey(std::vector<OverlapPair>& pairs) {
  static thread_local std::vector<std::pair<uint64_t, uint32_t>> order;
  static thread_local std::vector<OverlapPair> sorted;
  constexpr uint64_t kFits = uint64_t{1} << 32;
  const bool packable =
      pairs.size() < kFits && std::all_of(pairs.begin(), pairs.end(), [](const OverlapPair& p) {
        return p.key.b < kFits;  // a < b
      });
  if (!packable) {
    std::sort(pairs.begin(), pairs.end(),
              [](const OverlapPair& x, const OverlapPair& y) { return x.key < y.key; });
    return;
  }
  order.clear();
  for (size_t i = 0; i < pairs.size(); ++i)
    order.push_back({pairs[i].key.a << 32 | pairs[i].key.b, static_cast<uint32_t>(i)});
  std::sort(order.begin(), order.end());
  sorted.clear();
  for (const auto& o : order) sorted.push_back(pairs[o.second]);
  pairs.swap(sorted);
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
  sortByKey(pairs);
}

}  // namespace rf
