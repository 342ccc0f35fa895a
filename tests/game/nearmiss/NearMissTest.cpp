/*
 * Checks what a near miss pays and when it is refused, by moving a trigger zone off the player car
 * instead of driving past it. trafficCar builds the other car with its zone, pass takes the zone
 * through one contact and its end, and the tests then read the count, the sound and the HUD.
 * Payment comes when the contact ends, not while it lasts.
 */
#include "content/pickups/Pickups.hpp"
#include "game/road/Car_Traffic_Script.hpp"
#include "tests/game/pickups/CarFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

// A traffic car `separation` units to the player car's right whose near-miss
// zone starts over the player car; moving the zone onto the traffic car ends
// the contact with the two cars exactly `separation` apart.
class NearMissTest : public CarFixture {
 protected:
  GameObject& trafficCar(float separation, const std::string& zoneTag = "closecall", bool withScript = true) {
    GameObject* root = nullptr;
    world.build([&] {
      root = &world.create("Traffic");
      root->transform().setPosition(Vec3(separation, 0.0f, 0.0f));
      root->add<RigidBody>();
      if (withScript)
        root->add<Car_Traffic_Script>().setEnabled(false);  // parked: only its flags matter here
      zone = &world.create("CloseCall", root);
      zone->setTag(zoneTag);
      // Cancels the root's offset and so puts the zone at world x 0. With size 1 it reaches up to
      // y 0.5 and overlaps the car's box, which starts at y 0.05.
      zone->transform().setLocalPosition(Vec3(-separation, 0.0f, 0.0f));
      Collider& c = zone->add<Collider>();
      c.isTrigger = true;
      c.size = Vec3(1.0f);
    });
    return *root;
  }
  void pass() {
    frame();  // inside the zone
    // The zone has to clear the car's box, which ends at x 1: at the smallest separation used,
    // 2.2, its near side lies at 1.7.
    zone->transform().setLocalPosition(Vec3(0.0f));
    frame();  // out of it
  }
  // The zone of the traffic car built last; pass moves this one and leaves earlier zones where
  // they are.
  GameObject* zone = nullptr;
};

struct PayCase {
  float separation;
  int pay;
};

void PrintTo(const PayCase& c, std::ostream* os) { *os << c.separation << " pays " << c.pay; }

class NearMissPay : public NearMissTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(NearMissPay, PaysTheSeparationTruncatedToWholeUnits) {
  frame();  // started: the count begins at 0
  // Set after the first frame, because the wheel behaviour zeroes the count when it starts.
  // Beginning at 100 shows that a payment is added to the total and does not replace it.
  wheels->closeCalls = 100;
  trafficCar(GetParam().separation);
  pass();
  EXPECT_EQ(wheels->closeCalls, 100 + GetParam().pay);
  EXPECT_TRUE(script->nearmiss_source->isPlaying());
  frame();
  EXPECT_EQ(move->closeCallsText->text, std::to_string(100 + GetParam().pay)) << "the HUD total";
}

INSTANTIATE_TEST_SUITE_P(Separations, NearMissPay,
                         ::testing::Values(PayCase{7.9f, 7}, PayCase{3.0f, 3}, PayCase{12.5f, 12},
                                           PayCase{2.2f, 2}));

// Each case breaks one condition of a paying pass and keeps the others, so a refusal has a single
// cause.
struct RefusalCase {
  const char* name;
  bool carHitThePlayer;
  bool live;
  const char* zoneTag;
  bool trafficScript;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class NearMissRefusal : public NearMissTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(NearMissRefusal, PaysNothing) {
  const RefusalCase& c = GetParam();
  gm->nearMiss_animation = makeNearMissFlyIn;
  // Template and container are both in place, so an empty container means that nothing was paid,
  // not that the fly-in had nowhere to go.
  GameObject& cash = container("cashcontainer");
  GameObject& traffic = trafficCar(7.9f, c.zoneTag, c.trafficScript);
  // The flag lives on the traffic script, so a case that sets carHitThePlayer must set
  // trafficScript too.
  if (c.carHitThePlayer) traffic.get<Car_Traffic_Script>()->moveup = true;
  GameManagerGP::gamestarted = c.live;
  pass();
  EXPECT_EQ(wheels->closeCalls, 0);
  EXPECT_FALSE(script->nearmiss_source->isPlaying());
  EXPECT_EQ(cash.childCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearMissRefusal,
    ::testing::Values(RefusalCase{"CarThatHitThePlayer", true, true, "closecall", true},
                      RefusalCase{"BeforeTheStartOrAfterTheEnd", false, false, "closecall", true},
                      RefusalCase{"OtherVolume", false, true, "trafficCar", true},
                      RefusalCase{"ZoneWithoutATrafficCar", false, true, "closecall", false}),
    byName);

TEST_F(NearMissTest, TheCashFlyInNeedsACashContainer) {
  gm->nearMiss_animation = makeNearMissFlyIn;
  GameObject& coins = container("coinscontainer");
  trafficCar(5.0f);
  pass();
  // The payment does not depend on the fly-in: 5 is credited although no container could take it.
  EXPECT_EQ(wheels->closeCalls, 5);
  EXPECT_EQ(coins.childCount(), 0u) << "only a \"cashcontainer\" receives it";

  GameObject& cash = container("cashcontainer");
  trafficCar(6.0f);
  pass();
  ASSERT_EQ(cash.childCount(), 1u);
  EXPECT_EQ(cash.child(0)->get<RectTransform>()->anchoredPosition.x, -560.0f);
}

TEST_F(NearMissTest, StayingInTheZonePaysNothingUntilTheCarLeavesIt) {
  trafficCar(4.0f);
  frames(20);
  EXPECT_EQ(wheels->closeCalls, 0);
  zone->transform().setLocalPosition(Vec3(0.0f));
  frame();
  EXPECT_EQ(wheels->closeCalls, 4);
  frames(5);
  EXPECT_EQ(wheels->closeCalls, 4) << "one pass, one payment";
}

}  // namespace
}  // namespace rf::test
