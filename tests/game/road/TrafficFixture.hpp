#pragma once
#include <vector>

#include "content/traffic/Vehicles.hpp"
#include "game/road/Car_Traffic_Script.hpp"
#include "game/road/TrafficGenrator.hpp"
#include "tests/game/road/RoadFixture.hpp"

namespace rf::test {

// The race stand-in plus a traffic spawner holding the game's real fleet.
class TrafficFixture : public RoadFixture {
 protected:
  explicit TrafficFixture(uint64_t seed = 7) : RoadFixture(seed) {}

  // With the default cap of 0 the spawner only keeps the count the cars report.
  TrafficGenrator& spawner(int maxCars = 0, float rate = 50.0f) {
    world.build([&] {
      GameObject& o = world.create("TrafficGenrator");
      t = &o.add<TrafficGenrator>();
      t->traffic_Vehicles = trafficVehicles();
      t->traffic_Lane = {-5, 0, 5, 10};
      t->maxActiveCars = maxCars;
      t->trafficRateValue = rate;
    });
    step();
    return *t;
  }
  // One of the fleet at a place, started (it counts itself in on its first frame).
  Car_Traffic_Script& car(Vec3 at, bool oncoming = false, int index = 0) {
    GameObject& o =
        world.instantiate(fleet[index], at, oncoming ? quatFromEuler({0, 180, 0}) : identityRotation());
    step();
    return *o.get<Car_Traffic_Script>();
  }
  std::vector<Car_Traffic_Script*> liveCars() const {
    std::vector<Car_Traffic_Script*> out;
    for (const auto& o : world.objects())
      if (!o->isDestroyed())
        if (auto* c = o->get<Car_Traffic_Script>()) out.push_back(c);
    return out;
  }
  Collider& playerCollider() { return *player->get<Collider>(); }

  std::vector<Template> fleet = trafficVehicles();
  TrafficGenrator* t = nullptr;
};

}  // namespace rf::test
