// Deferred and delayed destruction, weak references, and finding objects.
#include "Probe.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

using Destroy = WorldTest;

// The destroy call in a's frame step only marks b. Its object stays reachable, with isDestroyed()
// true, until the steps are over, and then both kinds of reference turn empty.
TEST_F(Destroy, IsDeferredToTheEndOfTheFrame) {
  Probe& a = probe("a");
  Probe& b = probe("b");
  ObjRef ref(b.gameObject());
  Ref<Probe> probeRef(b);
  bool reachableInFrame = false;
  a.onFrameDo = [&](Probe&) { world.destroy(b.gameObject()); };
  a.onAfterDo = [&](Probe&) { reachableInFrame = ref && ref->isDestroyed(); };
  world.frame(kFrame);
  EXPECT_TRUE(reachableInFrame);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(world.liveObjectCount(), 1u);
  EXPECT_EQ(count(log, "b.after"), 1);  // it still took its turn in the frame it was destroyed in
  // The tail of the log shows that b's hooks run after every after-step of the frame, disabled
  // before destroyed.
  EXPECT_EQ(Log(log.end() - 4, log.end()), (Log{"a.after", "b.after", "b.disabled", "b.destroyed"}));
}

TEST_F(Destroy, DestroyingAParentDestroysItsChildren) {
  Probe& p = probe("p");
  Probe& c = probe("c", &p.gameObject());
  Probe& g = probe("g", &c.gameObject());
  GameObject& keeper = world.create("keeper");
  // Moving p under a surviving object also lets the test check that the survivor drops p from its
  // child list. The chain is then keeper, p, c, g.
  p.gameObject().setParent(&keeper);
  ObjRef cRef(c.gameObject()), gRef(g.gameObject());
  log.clear();
  world.destroy(p.gameObject());
  world.frame(kFrame);
  EXPECT_FALSE(cRef);
  EXPECT_FALSE(gRef);
  // Only p was named in the destroy call. The total of 3 comes from the hooks of c and g, reached
  // through their parents.
  EXPECT_EQ(count(log, "p.destroyed") + count(log, "c.destroyed") + count(log, "g.destroyed"), 3);
  EXPECT_EQ(keeper.childCount(), 0u);
  EXPECT_EQ(world.liveObjectCount(), 1u);
}

struct PairCase {
  const char* name;
  bool childFirst;
};

// GoogleTest finds this by the argument's type and uses it to print the case, instead of dumping
// the struct's bytes.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class DestroyBoth : public WorldTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(DestroyBoth, ParentAndChildDestroyedInOneFrameGetTheirHooksOnce) {
  Probe& p = probe("p");
  Probe& c = probe("c", &p.gameObject());
  world.frame(kFrame);
  // Both calls come before the frame, so the end-of-frame pass meets the child twice: once on its
  // own and once through its parent. The two orders must both give one set of hooks.
  if (GetParam().childFirst) world.destroy(c.gameObject());
  world.destroy(p.gameObject());
  if (!GetParam().childFirst) world.destroy(c.gameObject());
  world.frame(kFrame);
  for (const char* e : {"p.disabled", "p.destroyed", "c.disabled", "c.destroyed"})
    EXPECT_EQ(count(log, e), 1) << e;
  EXPECT_EQ(world.liveObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Core, DestroyBoth,
                         ::testing::Values(PairCase{"ChildFirst", true}, PairCase{"ParentFirst", false}),
                         byName);

TEST_F(Destroy, AfterADelayInScaledTime) {
  Probe& a = probe("a");
  ObjRef ref(a.gameObject());
  world.destroy(a.gameObject(), 1.0f);
  // The delay of 1 s counts game time. 54 frames of 1/60 s give 0.9 s, the 120 frozen frames add
  // nothing, and 7 more make 61/60 s, just past the limit.
  frames(54);  // 0.9 s
  ASSERT_TRUE(ref);
  // A pending delay does not mark the object yet. Until the time is up it counts as alive.
  EXPECT_FALSE(ref->isDestroyed());
  world.setTimeScale(0.0f);
  frames(120);
  EXPECT_TRUE(ref);
  world.setTimeScale(1.0f);
  frames(7);
  EXPECT_FALSE(ref);
  EXPECT_EQ(count(log, "a.destroyed"), 1);
}

TEST_F(Destroy, InsideDestroyHooksChainsWithinTheFrame) {
  Probe& a = probe("a");
  Probe& b = probe("b");
  Probe& c = probe("c");
  // Destroying a calls for b, b's disabled hook calls for c, and c calls for a again. The
  // end-of-frame pass has to go on until no new requests arrive, and the circle ends because a is
  // already on its way out.
  a.onDestroyedDo = [&](Probe&) { world.destroy(b.gameObject()); };
  b.onDisabledDo = [&](Probe&) { world.destroy(c.gameObject()); };
  c.onDestroyedDo = [&](Probe&) { world.destroy(a.gameObject()); };  // already going: ignored
  world.destroy(a.gameObject());
  world.frame(kFrame);
  EXPECT_EQ(world.liveObjectCount(), 0u);
  for (const char* e : {"a.destroyed", "b.destroyed", "c.destroyed"}) EXPECT_EQ(count(log, e), 1) << e;
}

TEST_F(Destroy, ChildAddedByADestroyHookGoesWithItsParent) {
  Probe& a = probe("a");
  GameObject& bystander = world.create("bystander");
  // Two ways to gain a child during destruction: making a new one and moving an existing object
  // in. Neither may outlive the parent, or it would be left with a parent that is gone.
  a.onDestroyedDo = [&](Probe& self) {
    probe("late", &self.gameObject());
    bystander.setParent(&self.gameObject());
  };
  world.destroy(a.gameObject());
  world.frame(kFrame);
  EXPECT_EQ(world.find("late"), nullptr);
  EXPECT_EQ(world.find("bystander"), nullptr);
  EXPECT_EQ(world.liveObjectCount(), 0u);
  EXPECT_EQ(count(log, "late.destroyed"), 1);
}

TEST_F(Destroy, ChildrenAddedByDestroyHooksGoInTheOrderTheyWereMade) {
  Probe& a = probe("a");
  Probe& first = probe("first");
  Probe& second = probe("second");
  // Put under the going object in the other order than they were made.
  a.onDestroyedDo = [&](Probe& self) {
    second.gameObject().setParent(&self.gameObject());
    first.gameObject().setParent(&self.gameObject());
  };
  world.destroy(a.gameObject());
  world.frame(kFrame);
  const Log gone = only(log, ".destroyed");
  // The child list holds second before first, yet the log follows creation order. Hook order
  // therefore does not depend on how objects were attached.
  EXPECT_EQ(gone, (Log{"a.destroyed", "first.destroyed", "second.destroyed"}));
  EXPECT_EQ(world.liveObjectCount(), 0u);
}

TEST_F(Destroy, InsideItsOwnStepIsSafe) {
  Probe& a = probe("a");
  // The running callback belongs to the object being destroyed. Because destruction waits for the
  // end of the frame, self stays valid for the second call, which has no further effect.
  a.onFrameDo = [&](Probe& self) {
    world.destroy(self.gameObject());
    world.destroy(self.gameObject());
  };
  frames(3);
  EXPECT_EQ(count(log, "a.frame"), 1);
  EXPECT_EQ(count(log, "a.destroyed"), 1);
}

TEST_F(Destroy, NeverCreatedBehaviourGetsNoDestroyHooks) {
  Probe& a = probe("a");
  a.gameObject().setActive(false);
  GameObject& sleeping = world.create("sleeping");
  sleeping.setActive(false);
  probe("s", &sleeping);
  world.destroy(a.gameObject());
  world.destroy(sleeping);
  world.frame(kFrame);
  // Creating a ran its hooks at once, so it gets a destroyed hook, and no second disabled one
  // since it was already inactive. The probe s was added to an inactive object and had not been
  // created, so it logs nothing.
  EXPECT_EQ(log, (Log{"a.created", "a.enabled", "a.disabled", "a.destroyed"}));
}

TEST(References, EmptyAfterDestroyEvenWhenTheSlotIsReused) {
  World world;
  GameObject& first = world.create("first");
  // Kept as a number, because first must not be touched after the frame destroys it.
  const uint32_t slot = first.slot();
  ObjRef ref(first);
  world.destroy(first);
  world.frame(kFrame);
  GameObject& second = world.create("second");
  // The test depends on this reuse. An old reference that compared only slot numbers would now
  // point at the second object.
  EXPECT_EQ(second.slot(), slot);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_TRUE(ObjRef(second));
  EXPECT_TRUE(ObjRef() == nullptr);
}

TEST_F(Destroy, SurvivingParentLosesTheDestroyedChildFromItsList) {
  GameObject& parent = world.create("parent");
  GameObject& a = world.create("a", &parent);
  world.create("b", &parent);
  world.destroy(a);
  world.frame(kFrame);
  // Stops the test before child(0) is read from an empty list.
  ASSERT_EQ(parent.childCount(), 1u);
  EXPECT_EQ(parent.child(0)->name(), "b");
}

using Finding = WorldTest;

TEST_F(Finding, OnlyActiveObjectsAreFound) {
  GameObject& parent = world.create("parent");
  GameObject& hidden = world.create("target", &parent);
  hidden.setTag("Player");
  probeOn(hidden, "hidden");
  // The target itself was not switched off. Being inactive through its parent is enough to hide it
  // from every kind of search.
  parent.setActive(false);
  EXPECT_EQ(world.find("target"), nullptr);
  EXPECT_EQ(world.findWithTag("Player"), nullptr);
  EXPECT_EQ(world.findObjectOfType<Probe>(), nullptr);

  GameObject& shown = world.create("target");
  shown.setTag("Player");
  probeOn(shown, "shown");
  EXPECT_EQ(world.find("target"), &shown);
  EXPECT_EQ(world.findWithTag("Player"), &shown);
  EXPECT_EQ(world.findObjectOfType<Probe>(), shown.get<Probe>());
  EXPECT_EQ(world.findAllWithTag("Player"), (std::vector<GameObject*>{&shown}));
  parent.setActive(true);
  EXPECT_EQ(world.findAllWithTag("Player").size(), 2u);
  // With both active, the one made first wins, even though it was found later in this test.
  EXPECT_EQ(world.find("target"), &hidden);  // creation order
}

}  // namespace
}  // namespace rf::test
