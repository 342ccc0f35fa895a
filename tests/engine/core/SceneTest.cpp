// Scene changes at the end of the frame, and the objects that survive them.
#include "Probe.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

// Two scenes, each with one probe named after the scene.
class Scenes : public WorldTest {
 protected:
  // Menu is registered first and gets index 0, Race index 1. Running one frame and then clearing
  // the log means the tests see only what happens after Menu has started.
  void SetUp() override {
    for (const char* name : {"Menu", "Race"})
      world.addScene(name, [this, name](World& w) {
        // The builder runs long after SetUp returns, so it copies the name pointer, which refers
        // to a string literal and stays valid.
        GameObject& root = w.create(std::string(name) + "Root");
        Probe& p = probeOn(root, name);
        // Set after the probe is added, so seenInCreated becomes 3 only if onCreated waits for the
        // builder; run during the add, it would record 0.
        p.value = 3;
        w.create("child", &root);
      });
    world.loadSceneNow("Menu");
    world.frame(kFrame);
    log.clear();
  }
};

struct LoadCase {
  const char* name;
  std::function<void(World&)> load;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class SceneLoad : public Scenes, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SceneLoad, HappensAtTheEndOfTheFrameAndStartsTheNewSceneNextFrame) {
  // This reference is valid only until the load at the end of the first frame below; the hooks
  // that use it run before that.
  Probe& menu = *world.find("MenuRoot")->get<Probe>();
  bool stillMenuInAfter = false;
  menu.onFrameDo = [&](Probe&) { GetParam().load(world); };
  menu.onAfterDo = [&](Probe&) {
    stillMenuInAfter = world.sceneName() == "Menu" && world.sceneChangePending();
  };
  world.frame(kFrame);
  EXPECT_TRUE(stillMenuInAfter);
  EXPECT_EQ(world.sceneName(), "Race");
  EXPECT_EQ(world.sceneIndex(), 1);
  EXPECT_FALSE(world.sceneChangePending());
  // Physics entries are dropped because the number of fixed steps in a frame depends on
  // accumulated time. The old scene must be fully torn down before the new one is created, and
  // onStarted must wait for the next frame.
  EXPECT_EQ(without(log, ".physics"), (Log{"Menu.frame", "Menu.after", "Menu.disabled", "Menu.destroyed",
                                           "Race.created", "Race.enabled"}));
  EXPECT_EQ(world.find("MenuRoot"), nullptr);
  ASSERT_NE(world.find("RaceRoot"), nullptr);
  EXPECT_EQ(world.find("RaceRoot")->get<Probe>()->seenInCreated, 3);
  EXPECT_EQ(world.liveObjectCount(), 2u);
  log.clear();
  world.frame(kFrame);
  EXPECT_EQ(without(log, ".physics"), (Log{"Race.started", "Race.frame", "Race.after"}));
}

INSTANTIATE_TEST_SUITE_P(Core, SceneLoad,
                         ::testing::Values(LoadCase{"ByName", [](World& w) { w.loadScene("Race"); }},
                                           LoadCase{"ByIndex", [](World& w) { w.loadScene(1); }}),
                         byName);

TEST_F(Scenes, UnknownSceneIsIgnored) {
  world.loadScene("Nowhere");
  // With two scenes registered, 2 is the first index past the end.
  world.loadScene(2);
  world.loadScene(-1);
  EXPECT_FALSE(world.sceneChangePending());
  EXPECT_FALSE(world.hasScene("Nowhere"));
  EXPECT_TRUE(world.hasScene("Race"));
  world.frame(kFrame);
  EXPECT_EQ(world.sceneName(), "Menu");
}

TEST_F(Scenes, SurvivorsKeepTheirObjectsBehavioursAndTimedCalls) {
  GameObject& keeper = world.create("keeper");
  GameObject& kid = world.create("kid", &keeper);
  Probe& k = probeOn(kid, "k");
  // Registers the callback under a name, which invokeRepeating then uses to find it.
  k.expose("tick", [&] { k.record("tick"); });
  world.frame(kFrame);
  k.invokeRepeating("tick", 0.5f, 0.5f);
  // The probe is passed as a parameter, not captured: captures live in the lambda object, which is
  // gone after this statement, while the coroutine is still waiting.
  k.startSequence([](Probe& self) -> Sequence {
    co_await wait(0.5f);
    self.record("resumed");
  }(k));
  world.surviveSceneLoads(kid);  // marks the whole tree
  world.loadScene("Race");
  world.frame(kFrame);
  ASSERT_EQ(world.find("kid"), &kid);
  EXPECT_EQ(kid.parent(), &keeper);
  // With the loading frame this makes 61 frames, about 1.017 s since the calls were set up: ticks
  // fall at 0.5 and 1.0 s, and the one at 1.5 s is not reached.
  frames(60);
  EXPECT_EQ(count(log, "k.tick"), 2);
  EXPECT_EQ(count(log, "k.resumed"), 1);
  EXPECT_EQ(count(log, "k.created"), 1);
  EXPECT_EQ(count(log, "k.started"), 1);
  EXPECT_EQ(count(log, "k.destroyed"), 0);
  EXPECT_EQ(world.liveObjectCount(), 4u);  // keeper, kid, RaceRoot, child
}

TEST_F(Scenes, SurvivorsDelayedDestroyStillHappens) {
  GameObject& keeper = world.create("keeper");
  world.surviveSceneLoads(keeper);
  ObjRef ref(keeper);
  world.destroy(keeper, 0.5f);
  world.loadScene("Race");
  // 40 frames are about 0.67 s. The load comes at the end of the first, so the 0.5 s delay has to
  // keep running across it.
  frames(40);
  EXPECT_FALSE(ref);
}

TEST_F(Scenes, ReloadingTheSameSceneBuildsItAfresh) {
  GameObject* before = world.find("MenuRoot");
  // The name is found again after the reload, so only this reference can show that the old object
  // went away.
  ObjRef ref(*before);
  world.loadScene("Menu");
  world.frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_NE(world.find("MenuRoot"), nullptr);
  EXPECT_EQ(count(log, "Menu.created"), 1);
  EXPECT_EQ(world.sceneIndex(), 0);
}

}  // namespace
}  // namespace rf::test

namespace rf::test {
namespace {

struct ImmediateCase {
  const char* name;
  // A plain function pointer, so the case lambdas cannot capture. They copy load into the hook,
  // which runs after arm has returned.
  void (*arm)(Probe& p, std::function<void()> load);
};

void PrintTo(const ImmediateCase& c, std::ostream* os) { *os << c.name; }

class ImmediateLoad : public WorldTest, public ::testing::WithParamInterface<ImmediateCase> {};

// Start-up code and tests load a scene at once; doing so from inside a hook must
// not touch the behaviours that the load freed.
TEST_P(ImmediateLoad, FromInsideAHookIsSafe) {
  world.addScene("Empty", [](World&) {});
  world.addScene("Full", [this](World& w) {
    for (int i = 0; i < 4; ++i) probeOn(w.create("o"), "p" + std::to_string(i));
  });
  // No frame has run yet, so onStarted is still to come and the Started case can arm it.
  world.loadSceneNow("Full");
  Probe& first = *world.findObjectOfType<Probe>();
  world.surviveSceneLoads(first.gameObject());  // the hook that loads outlives the load
  GetParam().arm(first, [this] { world.loadSceneNow("Empty"); });
  // Frames of exactly one physics step let the Physics case fire. The frame, physics and after
  // hooks fire again in later frames, so Empty is also loaded over itself.
  frames(3, Time::kPhysicsStep);
  EXPECT_EQ(world.sceneName(), "Empty");
  // Only the object that was marked to survive is left; the other three were freed while the world
  // was still running hooks.
  EXPECT_EQ(world.liveObjectCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Core, ImmediateLoad,
    ::testing::Values(
        ImmediateCase{"Started",
                      [](Probe& p, std::function<void()> l) { p.onStartedDo = [l](Probe&) { l(); }; }},
        ImmediateCase{"Physics",
                      [](Probe& p, std::function<void()> l) { p.onPhysicsDo = [l](Probe&) { l(); }; }},
        ImmediateCase{"Frame", [](Probe& p, std::function<void()> l) { p.onFrameDo = [l](Probe&) { l(); }; }},
        ImmediateCase{"After",
                      [](Probe& p, std::function<void()> l) { p.onAfterDo = [l](Probe&) { l(); }; }}),
    byName);

}  // namespace
}  // namespace rf::test
