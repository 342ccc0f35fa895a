#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Check.hpp"
#include "engine/render/SceneGather.hpp"

namespace rf {
namespace {

// A camera at the origin looking along +z (at z = 20 the view is about 20 units
// wide each side) and trees of named parts, each part one mesh whose colour's red
// channel is its number, so a gather tells which parts it kept.
struct Trees : testing::Test {
  World world;
  RenderSettings settings;
  SceneView view;
  std::vector<std::string> names;

  Trees() {
    GameObject& eye = world.create("camera");
    eye.add<Camera>().farClip = 1000;
  }
  GameObject& part(const std::string& name, GameObject* parent, Vec3 local, Vec3 size = Vec3(1.0f)) {
    GameObject& o = world.create(name, parent);
    o.transform().setLocalPosition(local);
    addMesh(o, name, size);
    return o;
  }
  MeshRenderer& addMesh(GameObject& o, const std::string& name, Vec3 size = Vec3(1.0f)) {
    MeshRenderer& m = o.add<MeshRenderer>();
    m.size = size;
    names.push_back(name);
    m.material.color.r = static_cast<float>(names.size());
    return m;
  }
  // A car-like tree: a root holding only children, a body at its centre and,
  // two levels down on a holder at the centre too, an arm `reach` units to its
  // right (along the holder's x, so in the holder's units).
  GameObject& car(Vec3 at, float reach, GameObject** arm = nullptr, GameObject* on = nullptr) {
    GameObject& root = on ? *on : world.create("car");
    root.transform().setPosition(at);
    part("body", &root, {0, 0, 0}, {2, 1.5f, 4});
    GameObject& holder = world.create("holder", &root);
    GameObject& grip = world.create("grip", &holder);  // a tree of its own inside the holder's
    GameObject& a = part("arm", &grip, {reach, 0, 0});
    if (arm) *arm = &a;
    return root;
  }
  // The names of the parts drawn, sorted.
  std::vector<std::string> drawn() {
    gatherScene(world, settings, 16.0f / 9.0f, view);
    std::vector<std::string> out;
    for (const DrawItem& it : view.items) out.push_back(names[static_cast<size_t>(it.instance.color.r) - 1]);
    std::sort(out.begin(), out.end());
    return out;
  }
  using Names = std::vector<std::string>;
};

TEST_F(Trees, ATreeOutOfViewIsLeftOutAndAPartReachingIntoViewIsNot) {
  struct Case {
    const char* what;
    Vec3 at;
    float reach;
    Vec3 scale, holderScale;
    Names drawn;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 20}, 3, Vec3(1), Vec3(1), {"arm", "body"}},
      {"behind", {0, 0, -30}, 3, Vec3(1), Vec3(1), {}},
      {"beyond the far clip", {0, 0, 1100}, 3, Vec3(1), Vec3(1), {}},
      {"far to the side", {-200, 0, 20}, 3, Vec3(1), Vec3(1), {}},
      {"out of view, its arm reaching in", {-60, 0, 20}, 60, Vec3(1), Vec3(1), {"arm"}},
      {"out of view, its scale carrying the arm in", {-60, 0, 20}, 6, Vec3(10), Vec3(1), {"arm"}},
      {"out of view, its holder's scale carrying the arm in", {-60, 0, 20}, 6, Vec3(1), Vec3(10), {"arm"}},
      {"its body across the far clip", {0, 0, 1002}, 3, Vec3(1), Vec3(1), {"body"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& root = car(c.at, c.reach);
    root.transform().setLocalScale(c.scale);
    root.child(1)->transform().setLocalScale(c.holderScale);
    EXPECT_EQ(drawn(), c.drawn);
    EXPECT_EQ(view.items.size() + view.culled, 2u) << "every mesh is drawn or counted as culled";
    root.setActive(false);
  }
}

TEST_F(Trees, TurnsBelowTheRootAreFollowed) {
  // An arm 60 units out along a middle object that is turned a quarter round:
  // where the arm ends up depends on the turn, and the tree is placed so that is
  // straight ahead while the root itself is far out of view.
  GameObject& root = world.create("car");
  part("body", &root, {0, 0, 0});
  GameObject& middle = world.create("middle", &root);
  middle.transform().setLocalEuler({0, 90, 0});
  GameObject& arm = part("arm", &middle, {0, 0, -60});
  const Vec3 armFromRoot = arm.transform().position();
  ASSERT_GT(std::abs(armFromRoot.x), 50.0f);
  root.transform().setPosition(Vec3(0, 0, 20) - armFromRoot);
  EXPECT_EQ(drawn(), Names{"arm"});
  middle.transform().setLocalEuler({0, 0, 0});  // now the arm points back behind the camera
  EXPECT_EQ(drawn(), Names{});
}

TEST_F(Trees, ABentTreeIsTestedWhereItIsDrawn) {
  settings.bendEnabled = true;
  settings.bendHorizontal = 4;
  settings.bendScale = 1e-3f;  // 640 units to the right at 400 ahead, 1000 at 500
  // Unbent, this tree lies far out of view to the left. Bent, its near part is
  // still out, but the deep one, bent further, comes into view.
  GameObject& left = world.create("left");
  left.transform().setPosition({-1300, 0, 400});
  part("near", &left, {0, 0, 0});
  part("deep", &left, {0, 0, 100});
  // This one is ahead; its bent part is carried out of view, its unbent part stays.
  GameObject& ahead = world.create("ahead");
  ahead.transform().setPosition({0, 0, 400});
  part("bent", &ahead, {0, 0, 0});
  part("flat", &ahead, {0, 0, 0}).get<MeshRenderer>()->bends = false;
  EXPECT_EQ(drawn(), (Names{"deep", "flat"}));
  settings.bendEnabled = false;
  EXPECT_EQ(drawn(), (Names{"bent", "flat"}));
}

TEST_F(Trees, WhatChangesInATreeBetweenFramesIsSeen) {
  GameObject* arm = nullptr;
  GameObject& root = car({-60, 0, 20}, 3, &arm);  // out of view
  ASSERT_EQ(drawn(), Names{});
  struct Change {
    const char* what;
    std::function<void()> apply;
    Names drawn;
  };
  GameObject* late = nullptr;
  const Change changes[] = {
      {"an arm moved into view",
       [&] {
         arm->transform().setLocalPosition({60, 0, 0});
       },
       {"arm"}},
      {"and back",
       [&] {
         arm->transform().setLocalPosition({3, 0, 0});
       },
       {}},
      {"a mesh grown into view",
       [&] {
         arm->get<MeshRenderer>()->size = {130, 1, 1};
         arm->transform().treeChanged();  // as code that resizes a drawn mesh does
       },
       {"arm"}},
      {"and shrunk",
       [&] {
         arm->get<MeshRenderer>()->size = Vec3(1);
         arm->transform().treeChanged();
       },
       {}},
      {"a mesh added to a part seen before",
       [&] {
         addMesh(*arm, "added").offset = {57, 0, 0};
       },
       {"added"}},
      {"a new child made inactive",
       [&] {
         late = &part("late", &root, {60, 0, 0});
         late->setActive(false);
       },
       {"added"}},
      {"and shown", [&] { late->setActive(true); }, {"added", "late"}},
      {"the root moved into view",
       [&] {
         root.transform().setPosition({0, 0, 20});
       },
       {"arm", "body"}},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_EQ(drawn(), c.drawn) << c.what;
  }
}

TEST_F(Trees, ATreeInViewWalkedByItsRememberedReachesFollowsChangesToItsShape) {
  // The last part lies out of view and only its child reaches back in: read by
  // another part's reach, it would be left out.
  GameObject& root = world.create("car");
  root.transform().setPosition({0, 0, 20});
  part("a", &root, {-2, 0, 0});
  GameObject& b = part("b", &root, {0, 0, 0});
  part("bc", &b, {0, 1, 0});
  GameObject& c = part("c", &root, {-60, 0, 0});
  part("cc", &c, {60, 0, 0});
  ASSERT_EQ(drawn(), (Names{"a", "b", "bc", "cc"}));
  struct Change {
    const char* what;
    std::function<void()> apply;
    Names drawn;
  };
  const Change changes[] = {
      {"nothing", [] {}, {"a", "b", "bc", "cc"}},
      {"a part hidden", [&] { root.child(0)->setActive(false); }, {"b", "bc", "cc"}},
      {"and shown", [&] { root.child(0)->setActive(true); }, {"a", "b", "bc", "cc"}},
      {"a middle part with a child destroyed, the frame not yet over",
       [&] { world.destroy(b); },
       {"a", "cc"}},
      {"a part added after the others",
       [&] {
         part("d", &root, {4, 0, 0});
       },
       {"a", "cc", "d"}},
      {"the root moved",
       [&] {
         root.transform().setPosition({1, 0, 20});
       },
       {"a", "cc", "d"}},
  };
  for (const Change& ch : changes) {
    ch.apply();
    EXPECT_EQ(drawn(), ch.drawn) << ch.what;
  }
}

TEST_F(Trees, AnObjectTakingADestroyedOnesSlotIsReadAfresh) {
  const auto destroy = [&](GameObject& o) {
    world.destroy(o);
    world.frame(0.0f);
    world.frame(0.0f);
  };
  // New objects until one takes `slot` (freed slots are handed out again).
  const auto objectIn = [&](uint32_t slot) -> GameObject& {
    for (int i = 0; i < 16; ++i)
      if (GameObject& o = world.create("new"); o.slot() == slot) return o;
    ADD_FAILURE() << "the freed slot was not handed out again";
    return world.create("new");
  };
  GameObject& short1 = car({-60, 0, 20}, 3);  // out of view
  ASSERT_EQ(drawn(), Names{});
  const uint32_t rootSlot = short1.slot();
  destroy(short1);
  // Built the same way in the same slot, so with the same edit count, but its
  // arm reaches into view.
  GameObject& long1 = car({-60, 0, 20}, 60, nullptr, &objectIn(rootSlot));
  EXPECT_EQ(drawn(), Names{"arm"});
  // Parts in slots read before: emitters where the meshes were.
  const uint32_t bodySlot = long1.child(0)->slot();
  destroy(long1);
  GameObject& next = world.create("next");
  next.transform().setPosition({0, 0, 20});
  objectIn(bodySlot).setParent(&next);
  next.child(0)->add<ParticleEmitter>();
  EXPECT_EQ(drawn(), Names{});
  EXPECT_EQ(view.emitters.size(), 1u);
}

TEST_F(Trees, ATreeDrawnOnItsOwnUnderAParentFollowsChangesInIt) {
  // As a picture draws only its subject: here a holder two levels down in a car.
  GameObject* arm = nullptr;
  GameObject& root = car({-60, 0, 20}, 3, &arm);
  const GameObject& holder = *root.child(1);
  const Camera* eye = activeCamera(world);
  const auto drawnOfHolder = [&] {
    gatherSceneFrom(world, eye, settings, 16.0f / 9.0f, view, &holder);
    return view.items.size();
  };
  EXPECT_EQ(drawnOfHolder(), 0u);
  arm->transform().setLocalPosition({60, 0, 0});
  EXPECT_EQ(drawnOfHolder(), 1u);
}

TEST_F(Trees, AResizedMeshLeftUntoldIsCaughtInCheckedBuilds) {
  if constexpr (!kValidate) GTEST_SKIP() << "checked builds only";
  GameObject* arm = nullptr;
  car({-60, 0, 20}, 3, &arm);
  ASSERT_EQ(drawn(), Names{});
  arm->get<MeshRenderer>()->size = {130, 1, 1};
  EXPECT_DEATH(drawn(), "its edit count did not move");
}

TEST_F(Trees, EmittersAndKicksInATreeOutOfViewAreStillGathered) {
  GameObject& root = car({0, 0, -30}, 3);  // behind the camera
  GameObject& crash = world.create("crash", &root);
  crash.add<ParticleEmitter>();
  crash.setActive(false);
  EXPECT_EQ(drawn(), Names{});
  EXPECT_TRUE(view.emitters.empty()) << "an inactive emitter is not gathered";
  crash.setActive(true);
  crash.add<FieldOfViewKick>().degrees = 5;
  EXPECT_EQ(drawn(), Names{});
  EXPECT_EQ(view.emitters.size(), 1u);
  EXPECT_EQ(view.fieldOfViewKick, 5.0f);
  EXPECT_EQ(view.culled, 2u);
}

}  // namespace
}  // namespace rf
