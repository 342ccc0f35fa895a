#include "tests/engine/physics/PhysicsScene.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

using ActivationTest = PhysicsScene;

struct SwitchCase {
  const char* name;
  const char* deactivate;  // which object goes inactive
  Log ended;               // what the other side hears at once
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchOff : public PhysicsScene, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchOff, EndsAtOnceForTheOtherSideAndBeginsAgainWhenBack) {
  GameObject& segment = world.create("Segment");
  box("Gate", Vec3(0.0f), true, &segment);
  movingBox("Car", Vec3(0.0f));
  ASSERT_EQ(step(), (Log{"Gate.begin(Car)", "Car.begin(Gate)"}));

  GameObject& off = *world.find(GetParam().deactivate);
  log.clear();
  off.setActive(false);
  EXPECT_EQ(log, GetParam().ended);
  EXPECT_EQ(physics.contactCount(), 0u);
  EXPECT_EQ(step(), Log{});

  off.setActive(true);
  EXPECT_EQ(step(), (Log{"Gate.begin(Car)", "Car.begin(Gate)"}));
}

INSTANTIATE_TEST_SUITE_P(Sides, SwitchOff,
                         ::testing::Values(SwitchCase{"MovingSide", "Car", {"Gate.end(Car)"}},
                                           SwitchCase{"TriggerSide", "Gate", {"Car.end(Gate)"}},
                                           SwitchCase{"TriggersParent", "Segment", {"Car.end(Gate)"}}),
                         byName);

TEST_F(ActivationTest, SolidPairIsForgottenSilentlyAndCollidesAgain) {
  box("Wall", Vec3(0.0f));
  GameObject& car = movingBox("Car", Vec3(0.0f));
  ASSERT_EQ(step().size(), 2u);
  log.clear();
  car.setActive(false);
  EXPECT_EQ(log, Log{});
  car.setActive(true);
  EXPECT_EQ(step(), (Log{"Wall.collide(Car)", "Car.collide(Wall)"}));
}

TEST_F(ActivationTest, DestroyedObjectEndsItsContactsForTheOtherSideOnly) {
  GameObject& player = bodyObject("Player", Vec3(0.0f));
  box("Model", Vec3(0.0f), true, &player);
  box("Coin", Vec3(0.0f));
  ASSERT_EQ(step().size(), 3u);
  world.destroy(player);
  // The contact lasts until the object goes at the end of the frame.
  EXPECT_EQ(step(), (Log{"Model.continue(Coin)", "Player.continue(Coin)", "Coin.continue(Model)",
                         "Coin.end(Model)"}));
  EXPECT_EQ(physics.colliderCount(), 1u);
  EXPECT_EQ(physics.contactCount(), 0u);
}

TEST_F(ActivationTest, PickupDestroyingItselfInItsBeginCallback) {
  GameObject& coin = box("Coin", Vec3(0.0f), true);
  coin.get<Recorder>()->react = [](Recorder& self, const std::string&, Collider&) {
    self.world().destroy(self.gameObject());
  };
  movingBox("Car", Vec3(0.0f));
  EXPECT_EQ(step(), (Log{"Coin.begin(Car)", "Car.begin(Coin)", "Car.end(Coin)"}));
  EXPECT_EQ(step(), Log{});
}

TEST_F(ActivationTest, DeactivatingTheOtherSideInsideABeginStopsTheRest) {
  GameObject& a = box("A", Vec3(0.0f), true);
  a.add<Recorder>(log);
  box("B", Vec3(0.0f), true);
  GameObject& car = movingBox("Car", Vec3(0.0f));
  a.get<Recorder>()->react = [&](Recorder&, const std::string& hook, Collider&) {
    if (hook == "begin") car.setActive(false);
  };
  // Car goes inactive inside A's first begin: both of A's behaviours hear the end, and
  // nobody hears a begin after it, neither A's second behaviour nor anyone about B.
  EXPECT_EQ(step(), (Log{"A.begin(Car)", "A.end(Car)", "A.end(Car)"}));
  EXPECT_EQ(physics.contactCount(), 0u);
  a.get<Recorder>()->react = nullptr;
  car.setActive(true);
  EXPECT_EQ(step(), (Log{"A.begin(Car)", "A.begin(Car)", "Car.begin(A)", "B.begin(Car)", "Car.begin(B)"}));
}

TEST_F(ActivationTest, ColliderCreatedInACallbackJoinsInTheNextStep) {
  box("Gate", Vec3(0.0f), true);
  GameObject& car = movingBox("Car", Vec3(0.0f));
  car.get<Recorder>()->react = [&](Recorder&, const std::string& hook, Collider&) {
    if (hook == "begin" && !world.find("Spawned")) box("Spawned", Vec3(0.0f), true);
  };
  EXPECT_EQ(step(), (Log{"Gate.begin(Car)", "Car.begin(Gate)"}));
  EXPECT_EQ(step(),
            (Log{"Gate.continue(Car)", "Car.continue(Gate)", "Car.begin(Spawned)", "Spawned.begin(Car)"}));
}

// Switches its own object back on as soon as it hears the object went off, before
// the news has reached the children below.
class Reviver : public Behaviour {
 public:
  void onDisabled() override { gameObject().setActive(true); }
};

TEST_F(ActivationTest, ObjectSwitchedBackOnWhileTheNewsSpreadsKeepsMeetingOthers) {
  GameObject& segment = world.create("Segment");
  segment.add<Reviver>();
  box("Gate", Vec3(0.0f), true, &segment);
  movingBox("Car", Vec3(0.0f));
  ASSERT_EQ(step(), (Log{"Gate.begin(Car)", "Car.begin(Gate)"}));
  segment.setActive(false);
  ASSERT_TRUE(world.find("Gate")->activeInScene());
  // The late news that the gate went off ended its contact; it is active, so it begins again.
  EXPECT_EQ(step(), (Log{"Gate.begin(Car)", "Car.begin(Gate)"}));
  EXPECT_EQ(step(), (Log{"Gate.continue(Car)", "Car.continue(Gate)"}));
}

// Loads an empty scene from inside a contact callback: colliders, behaviours and objects
// of this step's contacts are freed while the step is still delivering.
class SceneSwitcher : public Behaviour {
 public:
  void onTriggerBegin(Collider&) override { world().loadSceneNow("Empty"); }
};

struct SceneCase {
  const char* name;
  bool triggerSurvives;
  Log expected;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class SceneFreed : public PhysicsScene, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneFreed, InsideACallbackStopsDeliverySafely) {
  world.addScene("Empty", [](World&) {});
  GameObject& t1 = box("T1", Vec3(0.0f), true);
  t1.add<SceneSwitcher>();
  t1.add<Recorder>(log);  // after the switcher: must not hear about a freed collider
  if (GetParam().triggerSurvives) world.surviveSceneLoads(t1);
  box("T2", Vec3(0.0f), true);
  box("T3", Vec3(0.0f), true);
  movingBox("Car", Vec3(0.0f));
  EXPECT_EQ(step(), GetParam().expected);
  EXPECT_EQ(physics.colliderCount(), GetParam().triggerSurvives ? 1u : 0u);
  EXPECT_EQ(physics.contactCount(), 0u);
  EXPECT_EQ(step(), Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFreed,
    ::testing::Values(
        // T1 goes first and takes its contact with it; Car, still alive then, hears that end.
        SceneCase{"EverythingGoes", false, {"T1.begin(Car)", "Car.end(T1)"}},
        // Car goes while T1 is still delivering its begin.
        SceneCase{"TriggerStays", true, {"T1.begin(Car)", "T1.end(Car)", "T1.end(Car)"}}),
    byName);

}  // namespace
}  // namespace rf::test
