// Created, enabled, started and disabled hooks: when they fire and how often.
#include "Probe.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

using Lifecycle = WorldTest;

// Created and enabled fire while the probe is being added, but started waits for the next frame.
// Frames of one physics step make the physics entry appear in each of them.
TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstStep) {
  probe("a");
  EXPECT_EQ(log, (Log{"a.created", "a.enabled"}));
  world.frame(Time::kPhysicsStep);
  world.frame(Time::kPhysicsStep);
  EXPECT_EQ(log, (Log{"a.created", "a.enabled", "a.started", "a.physics", "a.frame", "a.after", "a.physics",
                      "a.frame", "a.after"}));
}

TEST_F(Lifecycle, BehaviourCreatedInAFrameStepStartsInTheNextFrame) {
  Probe& a = probe("a");
  a.onFrameDo = [&](Probe&) {
    // Without this guard each further frame step would make another b.
    if (!world.find("b")) probe("b");
  };
  world.frame(kFrame);
  // b gets no after-step in the frame that made it, because it has not started. There is no
  // physics entry either: a 1/60 s frame is shorter than the 0.02 s step.
  EXPECT_EQ(log,
            (Log{"a.created", "a.enabled", "a.started", "a.frame", "b.created", "b.enabled", "a.after"}));
  log.clear();
  world.frame(Time::kPhysicsStep);
  EXPECT_EQ(only(log, "b.started").size(), 1u);
  EXPECT_EQ(log.front(), "b.started");
}

TEST_F(Lifecycle, BehaviourCreatedInAPhysicsStepStartsBeforeTheFrameStep) {
  Probe& a = probe("a");
  a.onPhysicsDo = [&](Probe&) {
    if (!world.find("b")) probe("b");
  };
  world.frame(Time::kPhysicsStep);
  // Starts are run again between physics and the frame step. Compared with the test above, b
  // therefore takes its frame and after steps in the same frame.
  EXPECT_EQ(log, (Log{"a.created", "a.enabled", "a.started", "a.physics", "b.created", "b.enabled",
                      "b.started", "a.frame", "b.frame", "a.after", "b.after"}));
}

TEST_F(Lifecycle, BuildHoldsHooksBackUntilTheBuilderReturns) {
  Probe* a = nullptr;
  world.build([&] {
    a = &probe("a");
    // Outside build the created hook would already have run inside probe(), before this
    // assignment. Holding it back lets a builder set fields first.
    a->value = 5;
    probe("b", &a->gameObject()).value = 6;
    log.push_back("built");
  });
  // When the builder returns, a gets both of its hooks before b gets its first.
  EXPECT_EQ(log, (Log{"built", "a.created", "a.enabled", "b.created", "b.enabled"}));
  EXPECT_EQ(a->seenInCreated, 5);
  EXPECT_EQ(world.find("b")->get<Probe>()->seenInCreated, 6);
}

TEST_F(Lifecycle, InstantiatedTemplateSeesItsFieldsAndPoseInCreated) {
  Vec3 seen{};
  const Template car = [&](World& w) -> GameObject& {
    GameObject& root = w.create("car");
    Probe& p = root.add<Probe>(log, "car");
    p.value = 9;
    // The template knows nothing of the pose given to instantiate. Reading (1, 2, 3) here shows
    // the pose is applied before the created hook runs.
    p.onCreatedDo = [&](Probe& self) { seen = self.transform().position(); };
    return root;
  };
  GameObject& made = world.instantiate(car, Vec3(1, 2, 3), identityRotation());
  EXPECT_EQ(made.get<Probe>()->seenInCreated, 9);
  EXPECT_EQ(seen, Vec3(1, 2, 3));
}

TEST_F(Lifecycle, InactiveObjectCreatesItsBehavioursWhenFirstActivated) {
  GameObject& parent = world.create("parent");
  parent.setActive(false);
  probe("child", &parent);
  GameObject& self = world.create("self");
  self.setActive(false);
  probeOn(self, "self");
  frames(3);
  EXPECT_TRUE(log.empty());
  // Activating the parent wakes the child's behaviour at once, without waiting for a frame. The
  // object "self" stays off, so its probe is not created at all.
  parent.setActive(true);
  EXPECT_EQ(log, (Log{"child.created", "child.enabled"}));
  world.frame(kFrame);
  EXPECT_EQ(count(log, "child.started"), 1);
  EXPECT_EQ(count(log, "self.created"), 0);
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoStepsAndStartsWhenEnabled) {
  Probe* a = nullptr;
  world.build([&] {
    a = &probe("a");
    // Has to happen inside build, or the enabled hook would already have fired. Being disabled
    // holds back enabled and started, but not created.
    a->setEnabled(false);
  });
  frames(3, Time::kPhysicsStep);
  EXPECT_EQ(log, (Log{"a.created"}));
  a->setEnabled(true);
  world.frame(Time::kPhysicsStep);
  EXPECT_EQ(log, (Log{"a.created", "a.enabled", "a.started", "a.physics", "a.frame", "a.after"}));
}

TEST_F(Lifecycle, SetEnabledTogglesHooksOnlyOnChangeAndStartsOnce) {
  Probe& a = probe("a");
  world.frame(kFrame);
  log.clear();
  a.setEnabled(false);
  a.setEnabled(false);
  world.frame(kFrame);
  a.setEnabled(true);
  a.setEnabled(true);
  world.frame(kFrame);
  // Each repeated call leaves no trace, and there is no second started entry. Physics entries are
  // filtered out because 1/60 s frames fill the 0.02 s step unevenly.
  EXPECT_EQ(without(log, ".physics"), (Log{"a.disabled", "a.enabled", "a.frame", "a.after"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
  Probe& p = probe("p");
  Probe& c = probe("c", &p.gameObject());
  Probe& asleep = probe("asleep", &p.gameObject());
  // Switched off by itself, so the parent's changes must pass it by in both directions. It appears
  // in neither of the logs below.
  asleep.gameObject().setActive(false);
  world.frame(kFrame);
  log.clear();

  // The hooks run inside this call, parent before child, as the log shows before the next frame.
  p.gameObject().setActive(false);
  EXPECT_EQ(log, (Log{"p.disabled", "c.disabled"}));
  EXPECT_FALSE(c.isActiveAndEnabled());
  frames(2);
  EXPECT_EQ(log.size(), 2u);

  p.gameObject().setActive(true);
  world.frame(kFrame);
  EXPECT_EQ(without(log, ".physics"), (Log{"p.disabled", "c.disabled", "p.enabled", "c.enabled", "p.frame",
                                           "c.frame", "p.after", "c.after"}));
}

struct ReparentCase {
  const char* name;
  bool parentActive;
  Log expected;
};

void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class Reparenting : public WorldTest, public ::testing::WithParamInterface<ReparentCase> {};

// The probe moves under the parent and back to the top level. Under an inactive parent that logs
// disabled on the way in and enabled on the way out. Under an active one its state does not
// change, so no hooks run.
TEST_P(Reparenting, MovingUnderAParentFollowsItsActivation) {
  GameObject& parent = world.create("parent");
  parent.setActive(GetParam().parentActive);
  Probe& a = probe("a");
  log.clear();
  a.gameObject().setParent(&parent);
  a.gameObject().setParent(nullptr);
  EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Core, Reparenting,
                         ::testing::Values(ReparentCase{"UnderActive", true, {}},
                                           ReparentCase{"UnderInactive", false, {"a.disabled", "a.enabled"}}),
                         byName);

TEST_F(Lifecycle, BehaviourAddedByAHookDuringActivationWakesOnce) {
  GameObject& o = world.create("o");
  o.setActive(false);
  Probe& first = probeOn(o, "first");
  probeOn(o, "second");
  first.onCreatedDo = [&](Probe&) {
    // Enough additions to make the component list grow while activation walks it.
    for (int i = 0; i < 8; ++i) probeOn(o, "extra" + std::to_string(i));
  };
  o.setActive(true);
  EXPECT_EQ(count(log, "first.created"), 1);
  EXPECT_EQ(count(log, "second.created"), 1);
  // The additions could be reached twice, once when added to an active object and once by the walk
  // still under way. Each must wake exactly once.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(count(log, "extra" + std::to_string(i) + ".created"), 1) << i;
    EXPECT_EQ(count(log, "extra" + std::to_string(i) + ".enabled"), 1) << i;
  }
}

TEST_F(Lifecycle, DeactivatedBeforeItsStartDoesNotStartUntilActiveAgain) {
  Probe* p = nullptr;
  // The probe would otherwise run its enabled hook while being added, before the callback below
  // could be set.
  world.build([&] {
    p = &probe("a");
    p->onEnabledDo = [](Probe& self) {
      // The object switches itself off between enabled and started, so the frame that follows must
      // not start it.
      if (!self.started()) self.gameObject().setActive(false);
    };
  });
  Probe& a = *p;
  world.frame(kFrame);
  EXPECT_EQ(log, (Log{"a.created", "a.enabled", "a.disabled"}));
  // Without this the callback would switch the object off again on reactivation, since it has
  // still not started.
  a.onEnabledDo = nullptr;
  a.gameObject().setActive(true);
  world.frame(kFrame);
  EXPECT_EQ(count(log, "a.started"), 1);
  EXPECT_EQ(count(log, "a.frame"), 1);
}

}  // namespace
}  // namespace rf::test
