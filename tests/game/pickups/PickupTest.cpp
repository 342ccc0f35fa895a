/*
 * Spawns pickups from their templates, lets the car collect them and checks the effect on the game
 * manager, the player script and the driving controller. Most tests place the pickup ahead at z 40
 * and then hand it to touch(), so creation and collection are two separate moments. touch() itself
 * runs one step of 0.02 s, which the timing and drain figures include. Three parameterized suites
 * cover the swap of looks, the fuel gauge and the magnet's pull; the remaining tests cover
 * rewards, the coin fly-in and repeated power-ups.
 */
#include <cmath>
#include <vector>

#include "content/pickups/Pickups.hpp"
#include "game/player/magnetAttraction.hpp"
#include "tests/game/pickups/CarFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

using PickupTest = CarFixture;

// Every pickup template swaps its look for its collection effect and goes 1 s later.
struct SwapCase {
  const char* name;
  GameObject& (*make)(World&);
  // Child indices that must be visible before the touch and off after it; shown is the one child
  // that does the reverse.
  std::vector<size_t> hidden;
  size_t shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SwapCase; otherwise failures would print the struct as raw bytes.
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class PickupSwap : public CarFixture, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(PickupSwap, ShowsItsEffectAndIsGoneOneSecondLater) {
  const SwapCase& c = GetParam();
  GameObject& pickup = world.instantiate(c.make, Vec3(0.0f, 0.0f, 40.0f), identityRotation());
  // Asserted first because a child that starts out hidden would pass the check after the touch
  // without the pickup having done anything.
  for (size_t i : c.hidden)
    ASSERT_TRUE(pickup.child(i)->activeSelf()) << "child " << i << " visible at first";
  ASSERT_FALSE(pickup.child(c.shown)->activeSelf());
  touch(pickup);
  for (size_t i : c.hidden) EXPECT_FALSE(pickup.child(i)->activeSelf()) << "child " << i;
  EXPECT_TRUE(pickup.child(c.shown)->activeSelf());
  // The pickup is destroyed during the frames below, so from here on its life is read through this
  // handle and not through the plain reference.
  ObjRef alive(pickup);
  // 45 x 0.02 s is 0.90 s, and the step inside touch() makes it 0.92 s. Ten more frames give 1.12
  // s, so the two checks bracket the 1 s lifetime.
  frames(45);  // 0.92 s since the touch
  EXPECT_TRUE(alive);
  frames(10);
  EXPECT_FALSE(alive);
}

// The numbers follow the child order of each template: coin and nitro have two visible parts and
// the effect at 2, magnet and fuel one part and the effect at 1. Reordering a template's children
// means changing its row.
INSTANTIATE_TEST_SUITE_P(Templates, PickupSwap,
                         ::testing::Values(SwapCase{"Coin", makeCoin, {0, 1}, 2},
                                           SwapCase{"Nitro", makeNitroBottle, {0, 1}, 2},
                                           SwapCase{"Magnet", makeMagnet, {0}, 1},
                                           SwapCase{"Fuel", makeFuelCan, {0}, 1}),
                         byName);

// The templates are placed at these heights; the car's box must still reach them.
TEST_F(PickupTest, EveryPickupIsReachedAtItsPlacementHeight) {
  struct Placed {
    GameObject& (*make)(World&);
    float height;
  };
  for (const Placed& p : {Placed{makeCoin, 1.5f}, Placed{makeNitroBottle, 2.67f}, Placed{makeMagnet, 0.0f},
                          Placed{makeFuelCan, 0.0f}}) {
    GameObject& pickup = world.instantiate(p.make, Vec3(0.0f, p.height, 40.0f), identityRotation());
    pickup.transform().setPosition(Vec3(0.0f, p.height, 0.0f));
    frame();
    // Destruction is tested first so that a pickup already gone is not asked for its child.
    EXPECT_TRUE(pickup.isDestroyed() || !pickup.child(0)->activeSelf())
        << pickup.name() << " was not collected";
    // 1.2 s outlasts the collection effect, so the previous pickup is out of the way before the
    // next one takes the same spot.
    frames(60);
  }
}

TEST_F(PickupTest, ACoinIsWorthExactlyFiftyAndPlaysItsSound) {
  // Starting above zero tells adding from assigning: 150 + 50 = 200, then 250.
  gm->coinreward = 150;
  touch(world.instantiate(makeCoin, Vec3(0.0f, 1.5f, 40.0f), identityRotation()));
  EXPECT_EQ(gm->coinreward, 200);
  EXPECT_TRUE(script->coin_source->isPlaying());
  touch(world.instantiate(makeCoin, Vec3(0.0f, 1.5f, 40.0f), identityRotation()));
  EXPECT_EQ(gm->coinreward, 250);
}

TEST_F(PickupTest, TheCoinFlyInGoesIntoTheCoinContainerOnly) {
  gm->coin_animation = makeCoinFlyIn;
  // A container with another name must stay empty, and its presence must not keep the coin from
  // paying or sounding.
  GameObject& other = container("cashcontainer");
  touch(world.instantiate(makeCoin, Vec3(0.0f, 1.5f, 40.0f), identityRotation()));
  EXPECT_EQ(countNamed(world, "CoinFlyIn"), 0) << "no \"coinscontainer\" in the scene";
  EXPECT_EQ(other.childCount(), 0u);
  EXPECT_EQ(gm->coinreward, 50);
  EXPECT_TRUE(script->coin_source->isPlaying());

  GameObject& coins = container("coinscontainer");
  touch(world.instantiate(makeCoin, Vec3(0.0f, 1.5f, 40.0f), identityRotation()));
  ASSERT_EQ(coins.childCount(), 1u);
  const auto* rect = coins.child(0)->get<RectTransform>();
  ASSERT_NE(rect, nullptr);
  // x is exact while y has a tolerance, since the fly-in has already begun to drift from -275 when
  // touch() returns.
  EXPECT_EQ(rect->anchoredPosition.x, -560.0f);
  EXPECT_LT(std::abs(rect->anchoredPosition.y + 275.0f), 5.0f) << "drifted only a step since";
}

TEST_F(PickupTest, TheFlyInFadesAndRemovesItself) {
  gm->coin_animation = makeCoinFlyIn;
  GameObject& coins = container("coinscontainer");
  touch(world.instantiate(makeCoin, Vec3(0.0f, 1.5f, 40.0f), identityRotation()));
  ASSERT_EQ(coins.childCount(), 1u);
  ObjRef flyIn(coins.child(0));
  frames(25);
  std::vector<Graphic*> graphics;
  flyIn->collectInChildren(graphics, true);
  // With no graphics the loop below would pass without checking a fade.
  ASSERT_FALSE(graphics.empty());
  for (const Graphic* g : graphics) EXPECT_LT(g->color.a, 0.6f);
  frames(30);
  EXPECT_FALSE(flyIn);
}

struct FuelCase {
  float before, after;
};

void PrintTo(const FuelCase& c, std::ostream* os) { *os << "gauge " << c.before << " to " << c.after; }

class FuelCan : public CarFixture, public ::testing::WithParamInterface<FuelCase> {};

TEST_P(FuelCan, AddsAQuarterUpToAFullGauge) {
  gm->fuelslider->setFillAmount(GetParam().before);
  touch(world.instantiate(makeFuelCan, Vec3(0.0f, 0.0f, 40.0f), identityRotation()));
  // The sum is capped: 0.5 + 0.25 gives 0.75, but 0.9 + 0.25 = 1.15 ends at 1.
  EXPECT_FLOAT_EQ(gm->fuelslider->fillAmount(), GetParam().after);
  EXPECT_TRUE(script->fuel_source->isPlaying());
}

// Test names are built from the starting fill, and GoogleTest wants them unique, so two rows must
// not share the same before value.
INSTANTIATE_TEST_SUITE_P(Gauges, FuelCan,
                         ::testing::Values(FuelCase{0.0f, 0.25f}, FuelCase{0.5f, 0.75f}, FuelCase{0.9f, 1.0f},
                                           FuelCase{1.0f, 1.0f}),
                         namedBy([](const FuelCase& c) { return caseName("Gauge", c.before); }));

TEST_F(PickupTest, ANitroBottleStartsAFullBoostAndASecondOneRestartsIt) {
  touch(world.instantiate(makeNitroBottle, Vec3(0.0f, 2.67f, 40.0f), identityRotation()));
  EXPECT_TRUE(script->Nos_activated);
  EXPECT_TRUE(gm->NosBar->activeSelf());
  EXPECT_FLOAT_EQ(gm->Nosbarstatus->fillAmount(), 1.0f) << "the boost time of 5 clamps to a full bar";
  EXPECT_FLOAT_EQ(move->boostTimer, 5.0f);
  EXPECT_TRUE(script->Nos_source->isPlaying());

  // A half-used boost shows that the second bottle restarts the time: adding would give 1.5 + 5 =
  // 6.5 instead of 5.
  move->boostTimer = 1.5f;
  gm->Nosbarstatus->setFillAmount(0.3f);
  touch(world.instantiate(makeNitroBottle, Vec3(0.0f, 2.67f, 40.0f), identityRotation()));
  EXPECT_FLOAT_EQ(move->boostTimer, 5.0f);
  EXPECT_FLOAT_EQ(gm->Nosbarstatus->fillAmount(), 1.0f);
}

TEST_F(PickupTest, AMagnetTakenWhileOneRunsKeepsTheTimeLeft) {
  touch(world.instantiate(makeMagnet, Vec3(0.0f, 0.0f, 40.0f), identityRotation()));
  EXPECT_TRUE(script->magnetcollected);
  EXPECT_TRUE(gm->MagnetBar->activeSelf());
  EXPECT_TRUE(script->magnet_source->isPlaying());
  // Lowered by hand so that a refill would show; the expected 0.395 is this fill less one step of
  // drain.
  gm->magnetbarstatus->setFillAmount(0.4f);
  touch(world.instantiate(makeMagnet, Vec3(0.0f, 0.0f, 40.0f), identityRotation()));
  EXPECT_NEAR(gm->magnetbarstatus->fillAmount(), 0.4f - 0.005f, 1e-6f)
      << "one physics step of drain, no refill";
}

// The coin pull reaches just short of 50 units.
struct PullCase {
  const char* name;
  float distance;
  bool magnet;
  bool pulled;
};

void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }

class MagnetPull : public CarFixture, public ::testing::WithParamInterface<PullCase> {};

TEST_P(MagnetPull, MovesNearCoinsATenthOfTheWayPerFiftiethOfASecond) {
  const PullCase& c = GetParam();
  // The flag is set directly, without collecting a magnet or showing the bar, so the pull is seen
  // to depend on the flag.
  script->magnetcollected = c.magnet;
  player->transform().setPosition(Vec3(0.0f, 0.0f, 100.0f));
  const Vec3 start(0.0f, 0.0f, 100.0f + c.distance);
  GameObject& coin = world.instantiate(makeCoin, start, identityRotation());
  frame();
  // For 49 units the step covers 4.9 and leaves 44.1; at exactly 50 the coin stays put, so the
  // reach is exclusive.
  const float expected = c.pulled ? c.distance * 0.9f : c.distance;  // 5 x 0.02 s of the remaining way
  EXPECT_NEAR(glm::distance(coin.transform().position(), player->transform().position()), expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Distances, MagnetPull,
                         ::testing::Values(PullCase{"JustInside", 49.0f, true, true},
                                           PullCase{"AtTheReach", 50.0f, true, false},
                                           PullCase{"Close", 10.0f, true, true},
                                           PullCase{"NoMagnet", 10.0f, false, false}),
                         byName);

TEST_F(PickupTest, APulledCoinReachesTheCarAndIsCollected) {
  script->magnetcollected = true;
  gm->MagnetBar->setActive(true);
  world.instantiate(makeCoin, Vec3(4.0f, 1.5f, 30.0f), identityRotation());
  // The coin starts about 30.3 units away, inside the reach. Keeping nine tenths of the way per
  // step, 60 steps would leave a standing car about 0.05 units from it, well within contact.
  frames(60);
  EXPECT_EQ(gm->coinreward, 50);
}

}  // namespace
}  // namespace rf::test
