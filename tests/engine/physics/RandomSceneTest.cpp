/*
 * Drives seeded random scenes of static and moving boxes one physics step at a time and judges
 * each step from two sides. The callbacks returned by step() go through checkStories, which
 * carries the set of open pairs from step to step, while the engine's contact count is held
 * against a brute-force pair search. Objects are switched off through switchOff, so callbacks made
 * between steps reach the same set.
 */
#include <map>
#include <set>

#include "engine/core/Random.hpp"
#include "tests/engine/physics/PhysicsScene.hpp"

namespace rf::test {
namespace {

// Bodies wander among static boxes while objects switch off and on: after every step the
// contacts match a full search, and every behaviour hears a well-formed story per partner.
class RandomScene : public PhysicsScene, public ::testing::WithParamInterface<uint64_t> {
 protected:
  // Tests each pair of active colliders once, as j starts after i. A pair counts only if a body is
  // involved and the two sides don't share it: two static boxes give p == q == nullptr and are
  // left out.
  size_t expectedContacts() const {
    std::vector<const Collider*> active;
    for (GameObject* o : objects)
      if (o->activeInScene()) active.push_back(o->get<Collider>());
    size_t count = 0;
    for (size_t i = 0; i < active.size(); ++i)
      for (size_t j = i + 1; j < active.size(); ++j) {
        const RigidBody* p = active[i]->attachedRigidBody();
        const RigidBody* q = active[j]->attachedRigidBody();
        if ((p || q) && p != q && active[i]->worldBounds().overlaps(active[j]->worldBounds())) ++count;
      }
    return count;
  }

  // Reads "self.hook(other)" entries and checks each (self, other) story.
  void checkStories(const Log& entries) {
    for (const std::string& e : entries) {
      // For "M1.begin(S2)", dot is 2 and open is 8, so the hook is 5 characters from 3 and the
      // other name is 12 - 8 - 2 = 2 characters from 9.
      const size_t dot = e.find('.'), open = e.find('(');
      const std::string self = e.substr(0, dot), hook = e.substr(dot + 1, open - dot - 1);
      const std::string other = e.substr(open + 1, e.size() - open - 2);
      const bool inside = touching.count({self, other}) > 0;
      if (hook == "begin") {
        EXPECT_FALSE(inside) << e;
      } else if (hook == "continue" || hook == "end") {
        EXPECT_TRUE(inside) << e;
      }
      if (hook == "begin") touching.insert({self, other});
      if (hook == "end") touching.erase({self, other});
    }
  }

  void switchOff(GameObject& o) {
    log.clear();
    o.setActive(false);
    // Switching off can make callbacks outside a step; they must be checked here, since the next
    // step() clears the log.
    checkStories(log);
    // The side that goes away hears nothing: it starts a fresh story when it is back.
    std::erase_if(touching, [&](const auto& t) { return t.first == o.name(); });
    log.clear();
  }

  std::vector<GameObject*> objects;
  std::vector<GameObject*> movers;
  // Ordered (self, other) pairs: each side of a contact has its own entry.
  std::set<std::pair<std::string, std::string>> touching;
};

TEST_P(RandomScene, ContactsMatchAFullSearchAndStoriesStayWellFormed) {
  Random random(GetParam());
  for (int i = 0; i < 30; ++i) {
    const Vec3 at(random.rangeFloat(-3, 3), 0, random.rangeFloat(0, 60));
    objects.push_back(&box("S" + std::to_string(i), at, random.rangeInt(0, 1) == 1, nullptr,
                           Vec3(random.rangeFloat(0.5f, 3), 1, random.rangeFloat(0.5f, 6))));
  }
  for (int i = 0; i < 8; ++i) {
    GameObject& m =
        movingBox("M" + std::to_string(i), Vec3(0, 0, random.rangeFloat(0, 60)), random.rangeInt(0, 2) == 0);
    objects.push_back(&m);
    movers.push_back(&m);
  }
  for (int s = 0; s < 150; ++s) {
    for (GameObject* m : movers)
      m->transform().translate(Vec3(random.rangeFloat(-0.5f, 0.5f), 0, random.rangeFloat(-1, 1)));
    GameObject& pick = *objects[random.rangeInt(0, static_cast<int>(objects.size()) - 1)];
    if (random.rangeInt(0, 4) == 0) {
      if (pick.activeSelf())
        switchOff(pick);
      else
        pick.setActive(true);
    }
    checkStories(step());
    ASSERT_EQ(physics.contactCount(), expectedContacts()) << "step " << s;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomScene, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
}  // namespace rf::test
