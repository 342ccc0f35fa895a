/*
 * Holds the broad phase's sweep to the result of a plain search over the pairs of boxes. Most
 * tests build proxies from seeded random or regular boxes, get the expected pairs from bruteForce,
 * and compare them through samePairs with what findOverlaps gives. Both lists must be in ascending
 * key order, so the order is tested along with the content. Body and collider pointers are made-up
 * addresses that the tests compare but never dereference. sortForSweep is checked by itself
 * against std::sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Random.hpp"
#include "engine/physics/BroadPhase.hpp"

namespace rf {
namespace {

// Quadratic reference: j starts at i + 1, so a pair comes up once, and the smaller id goes first
// in the key wherever its proxy stands. The closing sort by key makes the result independent of
// input order. The pair's colliders are not filled in.
std::vector<OverlapPair> bruteForce(const std::vector<Proxy>& proxies) {
  std::vector<OverlapPair> out;
  for (size_t i = 0; i < proxies.size(); ++i)
    for (size_t j = i + 1; j < proxies.size(); ++j) {
      const Proxy& p = proxies[i];
      const Proxy& q = proxies[j];
      // Two boxes without a body fail the first test and two boxes of one body fail the second. A
      // body against a null body passes both, as the pointers differ.
      if ((p.body || q.body) && p.body != q.body && p.bounds.overlaps(q.bounds))
        out.push_back({{std::min(p.id, q.id), std::max(p.id, q.id)}, p.trigger || q.trigger});
    }
  std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  return out;
}

// The four-iterator form of std::equal also fails when the lengths differ, so a missing or surplus
// pair at the end is noticed. Colliders stay out of the comparison because bruteForce leaves them
// unset.
bool samePairs(const std::vector<OverlapPair>& x, const std::vector<OverlapPair>& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                    [](const auto& p, const auto& q) { return p.key == q.key && p.trigger == q.trigger; });
}

TEST(BroadPhase, SweepFindsExactlyThePairsOfTheFullSearch) {
  // Whole-number corners make many boxes touch exactly, which must count as overlap.
  // The last two bodies differ only above the low 32 bits of their addresses.
  static const RigidBody* const bodies[] = {nullptr, nullptr, reinterpret_cast<const RigidBody*>(0x10),
                                            reinterpret_cast<const RigidBody*>(0x20),
                                            reinterpret_cast<const RigidBody*>(uintptr_t{1} << 32 | 0x20)};
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Random random(seed);
    std::vector<Proxy> proxies;
    // 151 is prime, so id * 37 % 151 maps 1 to 150 onto the same numbers without repeats or zero:
    // id 1 becomes 37, id 5 becomes 34.
    for (uint64_t id = 1; id <= 150; ++id) {
      const Vec3 min(random.rangeInt(0, 6), random.rangeInt(0, 2), random.rangeInt(0, 200));
      const Vec3 size(random.rangeInt(0, 3), random.rangeInt(0, 2), random.rangeInt(0, 8));
      // Ids in shuffled order so the sort by position differs from the sort by id.
      const uint64_t shuffled = (id * 37) % 151;
      proxies.push_back(
          {shuffled, {min, min + size}, bodies[random.rangeInt(0, 4)], random.rangeInt(0, 1) == 1});
    }
    const auto expected = bruteForce(proxies);
    EXPECT_TRUE(samePairs(findOverlaps(proxies), expected)) << "seed " << seed;
    // Without this a sweep that finds nothing could pass against an empty expectation.
    EXPECT_FALSE(expected.empty());
  }
}

// A heap of boxes all over one another: each place has many partners, far more pairs
// than boxes, and bodies with several boxes each.
TEST(BroadPhase, BoxesAllOverOneAnotherGiveEveryPair) {
  static const RigidBody* const bodies[] = {nullptr, reinterpret_cast<const RigidBody*>(0x10),
                                            reinterpret_cast<const RigidBody*>(0x20),
                                            reinterpret_cast<const RigidBody*>(0x30)};
  for (const size_t count : {size_t{3}, size_t{17}, size_t{130}}) {
    std::vector<Proxy> proxies;
    for (uint64_t i = 0; i < count; ++i) {
      // Starts lie between 0 and 0.4 while boxes are 2 deep, so all of them overlap and the bodies
      // alone decide. With 17 boxes that is 136 pairs, less 10 between bodiless boxes and 18
      // within a body, leaving 108.
      const Vec3 min(0, 0, static_cast<float>(i % 5) * 0.1f);
      proxies.push_back({(i * 37) % 131 + 1, {min, min + Vec3(1, 1, 2)}, bodies[i % 4], i % 3 == 0});
    }
    const auto expected = bruteForce(proxies);
    EXPECT_TRUE(samePairs(findOverlaps(proxies), expected)) << count << " boxes";
    EXPECT_GT(expected.size(), count / 2);
  }
}

// A physics step hands the sweep its proxies in the order the last step sorted them
// into: boxes that crept, a few that jumped, some new at the end, some gone. Its
// proxies carry ranks (places in id order, gaps where colliders went); bare ones do not.
class RepeatedSweeps : public ::testing::TestWithParam<bool> {};

TEST_P(RepeatedSweeps, OfMovingBoxesMatchTheFullSearch) {
  const bool ranked = GetParam();
  static const RigidBody* const bodies[] = {nullptr, reinterpret_cast<const RigidBody*>(0x10),
                                            reinterpret_cast<const RigidBody*>(0x20),
                                            reinterpret_cast<const RigidBody*>(0x30)};
  Random random(5);
  std::vector<Proxy> proxies;
  uint64_t nextId = 1;
  auto add = [&] {
    const Vec3 min(random.rangeInt(0, 6), 0, random.rangeFloat(0, 100));
    const uint64_t id = nextId++;
    proxies.push_back({id,
                       {min, min + Vec3(2, 1, random.rangeFloat(0.5f, 6))},
                       bodies[random.rangeInt(0, 3)],
                       random.rangeInt(0, 1) == 1});
    // Doubling keeps ranks in id order and leaves a gap after each: ids 1, 2, 3 get ranks 2, 4, 6.
    if (ranked) proxies.back().rank = static_cast<uint32_t>(2 * id);
  };
  for (int i = 0; i < 120; ++i) add();
  // Reused by all 200 steps, so pairs left over from an earlier step would show up as a mismatch.
  std::vector<OverlapPair> pairs;
  for (int step = 0; step < 200; ++step) {
    for (Proxy& p : proxies) {
      // About one move in 31 is a jump of up to 60 units; the rest creep by at most half a unit.
      // Adding dz to both ends keeps the box's depth.
      const float dz =
          random.rangeInt(0, 30) == 0 ? random.rangeFloat(-60, 60) : random.rangeFloat(-0.5f, 0.5f);
      p.bounds.min.z += dz;
      p.bounds.max.z += dz;
    }
    if (step % 7 == 0) add();
    // Over the run 29 boxes are added and 19 erased, so the list grows from 120 to 130 and the
    // index range here is never empty.
    if (step % 11 == 0)
      proxies.erase(proxies.begin() + random.rangeInt(0, static_cast<int>(proxies.size()) - 1));
    const auto expected = bruteForce(proxies);
    findOverlaps(proxies, pairs);
    ASSERT_TRUE(samePairs(pairs, expected)) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Proxies, RepeatedSweeps, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Ranked" : "Bare"; });

TEST(BroadPhase, SortForSweepGivesTheFullSortsOrderFromAnyStart) {
  struct Start {
    const char* what;
    std::function<void(std::vector<Proxy>&)> arrange;
  };
  const Start starts[] = {
      {"sorted", [](auto&) {}},
      {"reversed", [](auto& v) { std::reverse(v.begin(), v.end()); }},
      {"one moved from the end to the front", [](auto& v) { std::rotate(v.begin(), v.end() - 1, v.end()); }},
      {"neighbours swapped",
       [](auto& v) {
         for (size_t i = 0; i + 1 < v.size(); i += 2) std::swap(v[i], v[i + 1]);
       }},
  };
  // Position first, id as tie-break. The ids are distinct, so no two keys are equal and just one
  // order is right, whether or not a sort is stable.
  auto key = [](const Proxy& p) { return std::make_pair(p.bounds.min.z, p.id); };
  for (const Start& start : starts) {
    // Seeded afresh for each start, so all arrangements begin from the same boxes.
    Random random(9);
    std::vector<Proxy> proxies;
    // Whole-number starts, so many boxes share one and the id decides.
    for (uint64_t id = 1; id <= 200; ++id) {
      const Vec3 min(0, 0, random.rangeInt(0, 40));
      proxies.push_back({(id * 61) % 211, {min, min + Vec3(1.0f)}, nullptr, false});
    }
    std::sort(proxies.begin(), proxies.end(),
              [&](const Proxy& p, const Proxy& q) { return key(p) < key(q); });
    std::vector<Proxy> expected = proxies;
    start.arrange(proxies);
    sortForSweep(proxies);
    ASSERT_EQ(proxies.size(), expected.size());
    for (size_t i = 0; i < proxies.size(); ++i)
      ASSERT_EQ(proxies[i].id, expected[i].id) << start.what << " at " << i;
  }
}

// Ids beyond 32 bits take the plain sort; mixed with small ones the order must hold.
TEST(BroadPhase, PairsComeInKeyOrderWhateverTheIdsSize) {
  const auto* body = reinterpret_cast<const RigidBody*>(0x10);
  // The last base straddles the limit: its ids run from 2^32 - 3 to 2^32 + 56, so three fit in 32
  // bits and 57 do not.
  for (const uint64_t base : {uint64_t{1}, uint64_t{1} << 32, (uint64_t{1} << 32) - 3}) {
    Random random(static_cast<uint64_t>(base % 97 + 1));
    std::vector<Proxy> proxies;
    for (uint64_t i = 0; i < 60; ++i) {
      const Vec3 min(0, 0, random.rangeInt(0, 30));
      proxies.push_back(
          {base + (i * 7) % 60, {min, min + Vec3(1, 1, 4)}, i % 3 ? body : nullptr, i % 2 == 0});
    }
    const auto expected = bruteForce(proxies);
    EXPECT_TRUE(samePairs(findOverlaps(proxies), expected)) << "ids from " << base;
    EXPECT_FALSE(expected.empty());
  }
}

TEST(BroadPhase, PairsCarryTheirCollidersInKeyOrder) {
  auto* body = reinterpret_cast<const RigidBody*>(0x10);
  auto* first = reinterpret_cast<Collider*>(0x100);
  auto* second = reinterpret_cast<Collider*>(0x200);
  // The higher id comes first along z.
  const std::vector<Proxy> proxies = {
      {7, {Vec3(0, 0, 0), Vec3(1, 1, 2)}, body, false, second},
      {3, {Vec3(0, 0, 1), Vec3(1, 1, 3)}, nullptr, true, first},
  };
  const auto pairs = findOverlaps(proxies);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].key, (PairKey{3, 7}));
  // The colliders follow the key and not the sweep: id 3 owns first, so it is a, although id 7
  // starts earlier along z.
  EXPECT_EQ(pairs[0].a, first);
  EXPECT_EQ(pairs[0].b, second);
}

// Box 1 ends at z 1, exactly where box 2 starts, and that counts. Box 3 starts at 2.001, past the
// end of both others. The pair is a trigger pair although just one side is a trigger.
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
