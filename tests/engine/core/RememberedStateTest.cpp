// What objects remember to answer cheaply (world poses, activity in the scene,
// component lookups) must always equal what the definitions give, whatever
// order the scene is reshaped in.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"

namespace rf {
namespace {

// The definitions, walked from the local values every time.
Mat4 referenceLocal(const Transform& t) {
  Mat4 m = glm::translate(Mat4(1.0f), t.localPosition());
  m *= glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}
Mat4 referenceWorld(const Transform& t) {
  return t.parent() ? referenceWorld(*t.parent()) * referenceLocal(t) : referenceLocal(t);
}
void expectSameMatrix(const Mat4& actual, const Mat4& expected, const std::string& where) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) ASSERT_EQ(actual[c][r], expected[c][r]) << where;
}
Quat referenceRotation(const Transform& t) {
  return t.parent() ? glm::normalize(referenceRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}
bool referenceActive(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

class Marker : public Behaviour {};
class OtherMarker : public Behaviour {};

// Applies one seeded change: a move, a turn, a scale, a reparent either way, an
// activation flip or a new component.
void reshape(World& world, std::vector<GameObject*>& objects, Random& random) {
  GameObject& o = *objects[random.rangeInt(0, static_cast<int>(objects.size()) - 1)];
  Transform& t = o.transform();
  const Vec3 v(random.rangeFloat(-5, 5), random.rangeFloat(-5, 5), random.rangeFloat(-5, 5));
  switch (random.rangeInt(0, 9)) {
    case 0:
      t.setLocalPosition(v);
      break;
    case 1:
      t.setPosition(v);
      break;
    case 2:
      t.translate(v);
      break;
    case 3:
      t.setLocalEuler(v * 30.0f);
      break;
    case 4:
      t.rotate(v * 10.0f);
      break;
    case 5:
      t.setLocalScale(glm::abs(v) + Vec3(0.5f));
      break;
    case 6: {
      const int p = random.rangeInt(-1, static_cast<int>(objects.size()) - 1);
      o.setParent(p < 0 ? nullptr : objects[p], random.rangeInt(0, 1) == 1);
      break;
    }
    case 7:
      o.setActive(!o.activeSelf());
      break;
    case 8:
      t.setEuler(v * 20.0f);
      break;
    case 9:
      t.rotate(quatFromEuler(v * 10.0f));
      break;
  }
  (void)world;
}

TEST(RememberedState, MatchesTheDefinitionsThroughSeededReshaping) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    World world;
    Random random(seed);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 10; ++i)
      objects.push_back(
          &world.create("o" + std::to_string(i), i > 0 ? objects[random.rangeInt(0, i - 1)] : nullptr));
    for (int step = 0; step < 200; ++step) {
      reshape(world, objects, random);
      for (GameObject* o : objects) {
        const Transform& t = o->transform();
        const std::string where =
            "seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + o->name();
        expectSameMatrix(t.localMatrix(), referenceLocal(t), where + " local");
        expectSameMatrix(t.worldMatrix(), referenceWorld(t), where + " world");
        const Quat q = t.rotation(), qe = referenceRotation(t);
        ASSERT_TRUE(q.x == qe.x && q.y == qe.y && q.z == qe.z && q.w == qe.w)
            << "seed " << seed << " step " << step;
        ASSERT_EQ(o->activeInScene(), referenceActive(*o))
            << "seed " << seed << " step " << step << " " << o->name();
      }
    }
  }
}

// Hooks run while activity spreads down a tree: every object they look at must
// already read its new state, as a walk up the parents would say.
class ActivityWatcher : public Behaviour {
 public:
  std::vector<GameObject*> watched;
  int mismatches = 0, calls = 0;
  void onDisabled() override { check(); }
  void onEnabled() override { check(); }
  void check() {
    ++calls;
    for (GameObject* o : watched) mismatches += o->activeInScene() != referenceActive(*o);
  }
};

TEST(RememberedState, HooksSeeTheWholeTreeInItsNewState) {
  World world;
  GameObject& root = world.create("root");
  GameObject& mid = world.create("mid", &root);
  GameObject& leaf = world.create("leaf", &mid);
  GameObject& off = world.create("off", &mid);
  off.setActive(false);
  auto& watcher = root.add<ActivityWatcher>();
  watcher.watched = {&root, &mid, &leaf, &off};
  auto& leafWatcher = leaf.add<ActivityWatcher>();
  leafWatcher.watched = watcher.watched;
  root.setActive(false);
  root.setActive(true);
  GameObject& other = world.create("other");
  other.setActive(false);
  mid.setParent(&other);  // leaf goes inactive through the reparent
  mid.setParent(&root);
  EXPECT_GE(watcher.calls, 3);
  EXPECT_GE(leafWatcher.calls, 5);
  EXPECT_EQ(watcher.mismatches, 0);
  EXPECT_EQ(leafWatcher.mismatches, 0);
}

TEST(RememberedState, ComponentLookupsFollowNewComponents) {
  World world;
  GameObject& o = world.create("o");
  EXPECT_EQ(o.get<Marker>(), nullptr);  // "none" is remembered...
  EXPECT_EQ(o.get<Behaviour>(), nullptr);
  EXPECT_TRUE(o.getAll<Behaviour>().empty());
  auto& other = o.add<OtherMarker>();  // ...until a component comes
  EXPECT_EQ(o.get<Marker>(), nullptr);
  EXPECT_EQ(o.get<Behaviour>(), &other);
  EXPECT_EQ(o.getAll<Behaviour>(), (std::vector<Behaviour*>{&other}));
  auto& marker = o.add<Marker>();
  EXPECT_EQ(o.get<Marker>(), &marker);
  EXPECT_EQ(o.get<Behaviour>(), &other);  // still the first that is one
  EXPECT_EQ(o.getAll<Behaviour>(), (std::vector<Behaviour*>{&other, &marker}));
  std::vector<Marker*> found;
  o.collectInChildren(found);
  EXPECT_EQ(found, (std::vector<Marker*>{&marker}));
  EXPECT_EQ(o.behaviours(), (std::vector<Behaviour*>{&other, &marker}));
  GameObject& child = world.create("child", &o);
  EXPECT_EQ(child.getInParents<Marker>(), &marker);
  EXPECT_EQ(o.getInChildren<OtherMarker>(), &other);
}

// The tag searches keep their own lists; they must answer what a scan of every
// object in creation order would, through re-tagging, deactivation and destruction.
TEST(RememberedState, TagSearchesMatchAScanOfEveryObject) {
  const std::vector<std::string> tags = {"Untagged", "Coin", "Fuel", "Player"};
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    World world;
    Random random(seed);
    for (int step = 0; step < 300; ++step) {
      const auto& all = world.objects();
      const int pick = all.empty() ? -1 : random.rangeInt(0, static_cast<int>(all.size()) - 1);
      switch (pick < 0 ? 0 : random.rangeInt(0, 4)) {
        case 0:
          world.create("o", pick < 0 ? nullptr : all[pick].get());
          break;
        case 1:
        case 2:
          all[pick]->setTag(tags[random.rangeInt(0, 3)]);
          break;
        case 3:
          all[pick]->setActive(!all[pick]->activeSelf());
          break;
        case 4:
          world.destroy(*all[pick]);
          break;
      }
      if (random.rangeInt(0, 9) == 0) world.frame(0.02f);  // frees what was destroyed
      for (const std::string& tag : tags) {
        std::vector<GameObject*> expected;
        for (const auto& o : world.objects())
          if (!o->isDestroyed() && o->tag() == tag && o->activeInScene()) expected.push_back(o.get());
        ASSERT_EQ(world.findAllWithTag(tag), expected) << "seed " << seed << " step " << step << " " << tag;
        ASSERT_EQ(world.findWithTag(tag), expected.empty() ? nullptr : expected.front());
      }
    }
  }
}

}  // namespace
}  // namespace rf
