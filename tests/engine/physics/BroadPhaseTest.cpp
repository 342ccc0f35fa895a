#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/physics/BroadPhase.hpp"

namespace rf {
namespace {

std::vector<OverlapPair> bruteForce(const std::vector<Proxy>& proxies) {
  std::vector<OverlapPair> out;
  for (size_t i = 0; i < proxies.size(); ++i)
    for (size_t j = i + 1; j < proxies.size(); ++j) {
      const Proxy& p = proxies[i];
      const Proxy& q = proxies[j];
      if ((p.body || q.body) && p.body != q.body && p.bounds.overlaps(q.bounds))
        out.push_back({{std::min(p.id, q.id), std::max(p.id, q.id)}, p.trigger || q.trigger});
    }
  std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  return out;
}

bool samePairs(const std::vector<OverlapPair>& x, const std::vector<OverlapPair>& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                    [](const auto& p, const auto& q) { return p.key == q.key && p.trigger == q.trigger; });
}

TEST(BroadPhase, SweepFindsExactlyThePairsOfTheFullSearch) {
  // Whole-number corners make many boxes touch exactly, which must count as overlap.
  static const RigidBody* const bodies[] = {nullptr, nullptr, reinterpret_cast<const RigidBody*>(0x10),
                                            reinterpret_cast<const RigidBody*>(0x20)};
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Random random(seed);
    std::vector<Proxy> proxies;
    for (uint64_t id = 1; id <= 150; ++id) {
      const Vec3 min(random.rangeInt(0, 6), random.rangeInt(0, 2), random.rangeInt(0, 200));
      const Vec3 size(random.rangeInt(0, 3), random.rangeInt(0, 2), random.rangeInt(0, 8));
      // Ids in shuffled order so the sort by position differs from the sort by id.
      const uint64_t shuffled = (id * 37) % 151;
      proxies.push_back(
          {shuffled, {min, min + size}, bodies[random.rangeInt(0, 3)], random.rangeInt(0, 1) == 1});
    }
    const auto expected = bruteForce(proxies);
    EXPECT_TRUE(samePairs(findOverlaps(proxies), expected)) << "seed " << seed;
    EXPECT_FALSE(expected.empty());
  }
}

TEST(BroadPhase, BoxesTouchingAlongTheSweepAxisOverlap) {
  const auto* body = reinterpret_cast<const RigidBody*>(0x10);
  const std::vector<Proxy> proxies = {
      {2, {Vec3(0, 0, 1), Vec3(1, 1, 2)}, nullptr, true},
      {1, {Vec3(0, 0, 0), Vec3(1, 1, 1)}, body, false},
      {3, {Vec3(0, 0, 2.001f), Vec3(1, 1, 3)}, nullptr, false},
  };
  const auto pairs = findOverlaps(proxies);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].key, (PairKey{1, 2}));
  EXPECT_TRUE(pairs[0].trigger);
}

}  // namespace
}  // namespace rf
