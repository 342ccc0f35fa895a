/*
 * Checks which contact messages a physics step delivers, to whom and in what order. Tests place
 * boxes with the PhysicsScene helpers, move them by setting their transforms, and compare the log
 * that step() returns with an exact list of entries such as "Gate.begin(Car)". Many also read
 * contactCount(), which counts a touching pair once although both sides are told. The log's order
 * matters throughout: a swapped pair of entries fails a test just as a missing one does.
 */
#include "tests/engine/physics/PhysicsScene.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

using ContactTest = PhysicsScene;

// A unit box moved along z through a unit box at the origin: they overlap while |z| < 1.
struct PassCase {
  const char* name;
  bool staticIsTrigger;
  bool movingIsTrigger;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures;
// without it the parameter would be shown as raw bytes. It must stay in the namespace of PassCase.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

// PhysicsScene is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second ::testing::Test base.
class TriggerPass : public PhysicsScene, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPass, BeginsThenContinuesEveryStepThenEndsOnce) {
  box("Gate", Vec3(0.0f), GetParam().staticIsTrigger);
  GameObject& car = movingBox("Car", Vec3(0, 0, -3), GetParam().movingIsTrigger);
  // Stops on both sides of the limit at 1: at -1.2 the boxes are still 0.2 apart, at -0.5 they
  // overlap, and at 2.0 they have parted. The last stop, at 3.0, shows that the end is not
  // repeated.
  const std::vector<float> zs = {-3.0f, -1.2f, -0.5f, 0.0f, 0.6f, 2.0f, 3.0f};
  const std::vector<Log> expected = {
      {},
      {},
      {"Gate.begin(Car)", "Car.begin(Gate)"},
      {"Gate.continue(Car)", "Car.continue(Gate)"},
      {"Gate.continue(Car)", "Car.continue(Gate)"},
      {"Gate.end(Car)", "Car.end(Gate)"},
      {},
  };
  for (size_t i = 0; i < zs.size(); ++i) {
    car.transform().setPosition(Vec3(0, 0, zs[i]));
    EXPECT_EQ(step(), expected[i]) << "step " << i << " at z " << zs[i];
  }
  EXPECT_EQ(physics.contactCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sides, TriggerPass,
                         ::testing::Values(PassCase{"StaticTrigger", true, false},
                                           PassCase{"MovingTrigger", false, true},
                                           PassCase{"BothTriggers", true, true}),
                         byName);

// Which overlapping pairs make contact at all.
struct PairRule {
  // The trigger flags choose between begin and collide messages; the body flags put a RigidBody on
  // the box's own object. An empty expected log also means that no contact may be counted.
  const char* name;
  bool aTrigger, bTrigger;
  bool aBody, bBody;
  bool sameBody;  // both boxes are children of one body object
  Log expected;
};

void PrintTo(const PairRule& c, std::ostream* os) { *os << c.name; }

class PairRules : public PhysicsScene, public ::testing::WithParamInterface<PairRule> {};

TEST_P(PairRules, ContactNeedsABodyAndTwoDifferentBodies) {
  const PairRule& r = GetParam();
  // With sameBody set, both boxes hang under one body object and neither needs a body of its own.
  // Otherwise the parent is null and the boxes stand alone.
  GameObject* shared = r.sameBody ? &bodyObject("Car", Vec3(0.0f)) : nullptr;
  GameObject& a = box("A", Vec3(0.0f), r.aTrigger, shared);
  // Half a unit apart, the unit boxes overlap in every case, so a missing contact can come only
  // from the pairing rules.
  GameObject& b = box("B", Vec3(0, 0, 0.5f), r.bTrigger, shared);
  if (r.aBody) a.add<RigidBody>();
  if (r.bBody) b.add<RigidBody>();
  EXPECT_EQ(step(), r.expected);
  EXPECT_EQ(physics.contactCount(), r.expected.empty() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairRules,
    ::testing::Values(
        PairRule{"NoBodyTriggerSolid", true, false, false, false, false, {}},
        PairRule{"NoBodySolids", false, false, false, false, false, {}},
        PairRule{"NoBodyTriggers", true, true, false, false, false, {}},
        PairRule{"BodyOnSolidSide", true, false, false, true, false, {"A.begin(B)", "B.begin(A)"}},
        PairRule{"BodyOnTriggerSide", true, false, true, false, false, {"A.begin(B)", "B.begin(A)"}},
        PairRule{"BodiesOnSolids", false, false, true, true, false, {"A.collide(B)", "B.collide(A)"}},
        PairRule{"OneBodySolid", false, false, true, false, false, {"A.collide(B)", "B.collide(A)"}},
        PairRule{"PartsOfOneCar", true, false, false, false, true, {}},
        PairRule{"SolidPartsOfOneCar", false, false, false, false, true, {}}),
    byName);

// The collider sits on Model and the body on its parent Player, and both are told. Coin is told
// once, and the other side is named as Model, the object that holds the collider.
TEST_F(ContactTest, TriggerUnderTheBodyReachesChildAndBodyObject) {
  GameObject& player = bodyObject("Player", Vec3(0.0f));
  box("Model", Vec3(0.0f), true, &player);
  box("Coin", Vec3(0, 0, 0.5f));
  EXPECT_EQ(step(), (Log{"Model.begin(Coin)", "Player.begin(Coin)", "Coin.begin(Model)"}));
  EXPECT_EQ(step(), (Log{"Model.continue(Coin)", "Player.continue(Coin)", "Coin.continue(Model)"}));
}

// Here collider and body share one object, so telling the collider's object and the body's object
// separately would log Car twice.
TEST_F(ContactTest, ColliderOnTheBodyObjectDeliversOnce) {
  movingBox("Car", Vec3(0.0f));
  box("Wall", Vec3(0, 0, 0.5f));
  EXPECT_EQ(step(), (Log{"Car.collide(Wall)", "Wall.collide(Car)"}));
}

// Adds a recorder to `target` in its first physics step, before that step's contacts.
class LateRecorder : public Behaviour {
 public:
  LateRecorder(GameObject& target, Log& log) : target_(target), log_(log) {}
  void onPhysicsStep() override {
    // Steps keep coming, so the flag stops a second recorder from being added.
    if (added_) return;
    added_ = true;
    // The reaction runs after the recorder has logged its own entry, which is why "unstarted"
    // comes last in the expected log. It captures this, so the LateRecorder has to outlive the
    // recorder's callbacks.
    target_.add<Recorder>(log_).react = [this](Recorder& self, const std::string&, Collider&) {
      if (!self.started()) log_.push_back("unstarted");
    };
  }

 private:
  GameObject& target_;
  Log& log_;
  bool added_ = false;
};

TEST_F(ContactTest, DisabledBehavioursAreSkippedButUnstartedOnesHear) {
  GameObject& player = bodyObject("Player", Vec3(0.0f));
  box("Model", Vec3(0.0f), true, &player);
  player.get<Recorder>()->setEnabled(false);
  GameObject& coin = box("Coin", Vec3(0, 0, 0.5f));
  coin.add<LateRecorder>(coin, log);
  // Player is missing because its recorder is disabled. Coin appears twice: once from the recorder
  // that box() gave it and once from the late one, which hears the contact before it has been
  // started.
  EXPECT_EQ(step(), (Log{"Model.begin(Coin)", "Coin.begin(Model)", "Coin.begin(Model)", "unstarted"}));
}

// Each hears one contact hook and leaves the others at their empty defaults.
class OneHook : public Behaviour {
 public:
  OneHook(Log& log) : log_(log) {}

 protected:
  // Gives entries such as "Gate only begin", which can't be confused with the "Gate.begin(Car)" of
  // an ordinary recorder.
  void note(const char* hook) { log_.push_back(gameObject().name() + " only " + hook); }

 private:
  Log& log_;
};
struct OnlyBegin : OneHook {
  using OneHook::OneHook;
  void onTriggerBegin(Collider&) override { note("begin"); }
};
struct OnlyContinue : OneHook {
  using OneHook::OneHook;
  void onTriggerContinue(Collider&) override { note("continue"); }
};
struct OnlyEnd : OneHook {
  using OneHook::OneHook;
  void onTriggerEnd(Collider&) override { note("end"); }
};
struct OnlyCollide : OneHook {
  using OneHook::OneHook;
  void onCollisionBegin(Collider&) override { note("collide"); }
};

TEST_F(ContactTest, EachHookReachesTheBehavioursThatHaveItBesideOnesThatLackIt) {
  GameObject& gate = box("Gate", Vec3(0.0f), true);
  GameObject& wall = box("Wall", Vec3(0, 0, 6));
  // Both objects get all four behaviours, so silence is tested too: on the trigger Gate
  // OnlyCollide must not speak, and on the solid Wall the three trigger hooks must not.
  for (GameObject* o : {&gate, &wall}) {
    o->add<OnlyBegin>(log);
    o->add<OnlyContinue>(log);
    o->add<OnlyEnd>(log);
    o->add<OnlyCollide>(log);
  }
  GameObject& car = movingBox("Car", Vec3(0, 0, -3));
  // At z 3 the car is three units from both Gate and Wall, so the end from Gate arrives alone
  // before the collision with Wall at 6.
  const std::vector<std::pair<float, Log>> steps = {
      {-0.5f, {"Gate.begin(Car)", "Gate only begin", "Car.begin(Gate)"}},
      {0.0f, {"Gate.continue(Car)", "Gate only continue", "Car.continue(Gate)"}},
      {0.5f, {"Gate.continue(Car)", "Gate only continue", "Car.continue(Gate)"}},
      {3.0f, {"Gate.end(Car)", "Gate only end", "Car.end(Gate)"}},
      {6.0f, {"Wall.collide(Car)", "Wall only collide", "Car.collide(Wall)"}},
  };
  for (const auto& [z, expected] : steps) {
    car.transform().setPosition(Vec3(0, 0, z));
    EXPECT_EQ(step(), expected) << "at z " << z;
  }
}

TEST_F(ContactTest, SolidsCollideOnceUntilTheySeparate) {
  box("Wall", Vec3(0.0f));
  GameObject& car = movingBox("Car", Vec3(0, 0, -3));
  const std::vector<float> zs = {-3.0f, -0.5f, 0.0f, 0.5f, 3.0f, 0.2f, 0.3f};
  // The count stays at 1 while the boxes overlap, although just the first step logs anything.
  // Parting at 3.0 is silent for solids but clears the contact, so the return to 0.2 collides
  // anew.
  const std::vector<size_t> contacts = {0, 1, 1, 1, 0, 1, 1};
  const Log collide = {"Wall.collide(Car)", "Car.collide(Wall)"};
  const std::vector<Log> expected = {{}, collide, {}, {}, {}, collide, {}};
  for (size_t i = 0; i < zs.size(); ++i) {
    car.transform().setPosition(Vec3(0, 0, zs[i]));
    EXPECT_EQ(step(), expected[i]) << "step " << i;
    EXPECT_EQ(physics.contactCount(), contacts[i]) << "step " << i;
  }
}

TEST_F(ContactTest, ContactsOfOneStepComeInKeyOrderNotPositionOrder) {
  // Registered in one order, placed along z in the reverse one.
  box("First", Vec3(0, 0, 0.8f), true);
  box("Second", Vec3(0, 0, 0.0f), true);
  box("Third", Vec3(0, 0, -0.8f), true);
  movingBox("Car", Vec3(0.0f));
  // All three triggers lie within one unit of the car and begin in the same step. An order by z
  // would put Third first.
  EXPECT_EQ(step(), (Log{"First.begin(Car)", "Car.begin(First)", "Second.begin(Car)", "Car.begin(Second)",
                         "Third.begin(Car)", "Car.begin(Third)"}));
}

TEST_F(ContactTest, EndsComeBeforeBeginsInOneStep) {
  box("Old", Vec3(0, 0, 0.0f), true);
  box("New", Vec3(0, 0, 5.0f), true);
  GameObject& car = movingBox("Car", Vec3(0.0f));
  // Makes the contact with Old; its messages are of no interest here.
  step();
  car.transform().setPosition(Vec3(0, 0, 5.0f));
  EXPECT_EQ(step(), (Log{"Old.end(Car)", "Car.end(Old)", "New.begin(Car)", "Car.begin(New)"}));
}

TEST_F(ContactTest, NoStepsAtTimeScaleZeroMeansNoContactChanges) {
  box("Gate", Vec3(0.0f), true);
  GameObject& car = movingBox("Car", Vec3(0.0f));
  EXPECT_EQ(step().size(), 2u);
  world.setTimeScale(0.0f);
  car.transform().setPosition(Vec3(0, 0, 10));
  // The car is already 10 units away, yet the contact stays in the table until a physics step runs
  // again, and the end is delivered then.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(step(), Log{});
  EXPECT_EQ(physics.contactCount(), 1u);
  world.setTimeScale(1.0f);
  EXPECT_EQ(step(), (Log{"Gate.end(Car)", "Car.end(Gate)"}));
}

// A step settles its table after its callbacks, but they already see it as it
// stands: a contact just begun counts, one just ended does not, and a collider
// removed in the middle takes its new contacts with it, telling the other side.
TEST_F(ContactTest, CallbacksSeeTheTableAsItStandsWithinAStep) {
  box("Old", Vec3(0, 0, 0.0f), true);
  GameObject& first = box("First", Vec3(0, 0, 5.0f), true);
  box("Second", Vec3(0, 0, 5.2f), true);
  GameObject& car = movingBox("Car", Vec3(0.0f));
  step();
  ASSERT_EQ(physics.contactCount(), 1u);
  std::vector<size_t> seen;
  // Records the count before switching First off, so it sees its own contact as 1. The switch
  // happens while the begin is still being delivered, so Car, which has not heard that begin, gets
  // an end instead.
  first.get<Recorder>()->react = [&](Recorder&, const std::string& hook, Collider&) {
    seen.push_back(physics.contactCount());
    if (hook == "begin") first.get<Collider>()->gameObject().setActive(false);
  };
  car.get<Recorder>()->react = [&](Recorder&, const std::string&, Collider&) {
    seen.push_back(physics.contactCount());
  };
  car.transform().setPosition(Vec3(0, 0, 5.0f));
  EXPECT_EQ(step(), (Log{"Old.end(Car)", "Car.end(Old)", "First.begin(Car)", "Car.end(First)",
                         "Second.begin(Car)", "Car.begin(Second)"}));
  // Old's end: gone from the count at once; First's begin counts until First goes;
  // Car hears First end with it gone; Second's contact counts from its begin.
  EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 0, 1}));
  EXPECT_EQ(physics.contactCount(), 1u);
  // First is inactive and stays silent, so the one contact left simply continues.
  EXPECT_EQ(step(), (Log{"Second.continue(Car)", "Car.continue(Second)"}));
}

}  // namespace
}  // namespace rf::test
