// The list of live traffic cars the autopilot reads: at every point of a car's
// life it must agree with a search of every object for the car behaviour.
#include "tests/game/road/TrafficFixture.hpp"

namespace rf::test {
namespace {

class TrafficRegistryTest : public TrafficFixture {
 protected:
  // The plain definition: every object, in creation order, active and not being
  // destroyed, that has the behaviour.
  std::vector<Car_Traffic_Script*> searched() const {
    std::vector<Car_Traffic_Script*> out;
    for (const auto& o : world.objects())
      if (!o->isDestroyed() && o->activeInScene())
        if (auto* c = o->get<Car_Traffic_Script>()) out.push_back(c);
    return out;
  }
  void expectAgrees() { EXPECT_EQ(Car_Traffic_Script::live(world), searched()); }
};

TEST_F(TrafficRegistryTest, AgreesWithASearchThroughACarsLife) {
  spawner();
  GameManagerGP::gamestarted = false;  // the cars stand where they are put
  expectAgrees();
  Car_Traffic_Script& a = car({5, 0, 200});
  Car_Traffic_Script& b = car({0, 0, 220}, true, 3);
  Car_Traffic_Script& c = car({10, 0, 240}, false, 6);
  ASSERT_EQ(Car_Traffic_Script::live(world).size(), 3u);
  expectAgrees();

  b.gameObject().setActive(false);  // hidden: not on the road
  expectAgrees();
  EXPECT_EQ(Car_Traffic_Script::live(world), (std::vector<Car_Traffic_Script*>{&a, &c}));
  b.gameObject().setActive(true);
  expectAgrees();

  world.destroy(a.gameObject());  // pending until the end of the frame: already gone
  expectAgrees();
  step();
  expectAgrees();
  EXPECT_EQ(Car_Traffic_Script::live(world), (std::vector<Car_Traffic_Script*>{&b, &c}));
}

TEST_F(TrafficRegistryTest, AgreesWhileTheSpawnerFillsAndEmptiesTheRoad) {
  TrafficGenrator& s = spawner(8, 20.0f);
  for (int frame = 0; frame < 600; ++frame) {
    placePlayer(static_cast<float>(frame) * 2.0f);
    step();
    expectAgrees();
  }
  EXPECT_GT(s.carLimitForTraffic, 0);
  gm->isGameComplete = true;  // every car goes
  step(2);
  expectAgrees();
  EXPECT_TRUE(Car_Traffic_Script::live(world).empty());
}

TEST_F(TrafficRegistryTest, KeepsTheCarsOfEachWorldApart) {
  spawner();
  car({5, 0, 200});
  World other;
  other.build([&] { other.instantiate(fleet[0], {0, 0, 50}, identityRotation()); });
  EXPECT_EQ(Car_Traffic_Script::live(other).size(), 1u);
  expectAgrees();
  EXPECT_EQ(Car_Traffic_Script::live(world).size(), 1u);
}

}  // namespace
}  // namespace rf::test
