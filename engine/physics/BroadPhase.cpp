#include "engine/physics/BroadPhase.hpp"

#include <algorithm>

#include "engine/core/Check.hpp"
#include "engine/physics/SweepColumns.hpp"

namespace rf {

namespace {

// Without ranks: sorts small packed keys instead of whole pairs when the ids fit in 32
// bits, as they do in any real run; the order is the same, since keys are unique.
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

// Pairs into key order without a comparison, so with no branch to guess: the colliders'
// ranks follow their ids, and two counting passes (by the higher rank, then keeping
// that order, by the lower) give the order of the keys. `ranks` holds each pair's
// (lower, higher) rank, all below `rankCount`.
void sortByRanks(std::vector<OverlapPair>& pairs, const std::vector<std::pair<uint32_t, uint32_t>>& ranks,
                 uint32_t rankCount) {
  static thread_local std::vector<uint32_t> starts, byHigher, order;
  static thread_local std::vector<OverlapPair> sorted;
  const size_t n = pairs.size();
  byHigher.resize(n);
  order.resize(n);
  auto countingPass = [&](const uint32_t* in, uint32_t* out, auto rankOf) {
    starts.assign(rankCount, 0);
    for (size_t i = 0; i < n; ++i) ++starts[rankOf(in[i])];
    // Counts into first places; the running sum stays out of memory.
    uint32_t place = 0;
    for (uint32_t& start : starts) {
      const uint32_t count = start;
      start = place;
      place += count;
    }
    for (size_t i = 0; i < n; ++i) out[starts[rankOf(in[i])]++] = in[i];
  };
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
  countingPass(order.data(), byHigher.data(), [&](uint32_t i) { return ranks[i].second; });
  countingPass(byHigher.data(), order.data(), [&](uint32_t i) { return ranks[i].first; });
  sorted.resize(n);
  for (size_t i = 0; i < n; ++i) sorted[i] = pairs[order[i]];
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
  static thread_local SweepColumns columns;
  static thread_local std::vector<uint32_t> touching, starts;
  static thread_local std::vector<std::pair<uint32_t, uint32_t>> ranks;
  const size_t n = proxies.size();
  columns.fill(proxies);
  ranks.clear();
  uint32_t rankCount = 0;
  bool ranked = true;
  for (const Proxy& p : proxies) {
    ranked = ranked && p.rank != Proxy::kNoRank;
    rankCount = std::max(rankCount, p.rank + 1);
  }
  columns.touchingPairs(touching, starts);
  for (size_t i = 0; i < n; ++i) {
    const Proxy& a = proxies[i];
    for (uint32_t k = starts[i]; k < starts[i + 1]; ++k) {
      const Proxy& b = proxies[touching[k]];
      const bool aFirst = a.id < b.id;
      pairs.push_back({{aFirst ? a.id : b.id, aFirst ? b.id : a.id},
                       a.trigger || b.trigger,
                       aFirst ? a.collider : b.collider,
                       aFirst ? b.collider : a.collider});
      ranks.push_back({std::min(a.rank, b.rank), std::max(a.rank, b.rank)});
    }
  }
  if (ranked)
    sortByRanks(pairs, ranks, rankCount);
  else
    sortByKey(pairs);
  if constexpr (kValidate)
    RF_ASSERT(std::is_sorted(pairs.begin(), pairs.end(),
                             [](const auto& x, const auto& y) { return x.key < y.key; }),
              "proxy ranks do not follow their ids");
}

}  // namespace rf
