#include "game/road/TrafficGenrator.hpp"

#include <algorithm>

#include "engine/core/Check.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/physics/Physics.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/road/Car_Traffic_Script.hpp"

namespace rf {

Ref<TrafficGenrator> TrafficGenrator::_instance;

namespace {
constexpr int kTemplatesDrawn = 28;  // indices 0..27
constexpr float kAheadOneWay = 150.0f;
constexpr float kAheadOncoming = 150.0f;
constexpr float kAheadSameWay = 180.0f;
constexpr float kOncomingSlowdown = 4.0f;
constexpr float kSpawnGap = 1.0f;  // world units kept clear ahead of and behind a new car

// The solid box of a traffic car: the first collider on its root that is not a trigger.
const Collider* bodyOf(const GameObject& car) {
  for (const Collider* c : car.getAll<Collider>())
    if (!c->isTrigger) return c;
  return nullptr;
}

// The live car whose body, widened by the gap along z, overlaps `box`; null if none.
const Collider* blocking(const World& w, const GameObject& newcomer, const Aabb& box) {
  for (const Car_Traffic_Script* car : Car_Traffic_Script::live(w)) {
    if (&car->gameObject() == &newcomer) continue;
    const Collider* body = bodyOf(car->gameObject());
    if (!body) continue;
    Aabb other = body->worldBounds();
    other.min.z -= kSpawnGap;
    other.max.z += kSpawnGap;
    if (other.overlaps(box)) return body;
  }
  return nullptr;
}

const bool kRegistered = [] {
  StaticState::addReset([] { TrafficGenrator::_instance = nullptr; });
  return true;
}();
}  // namespace

TrafficGenrator::TrafficGenrator() {
  expose("generateOneWayTraffic", [this] { generateOneWayTraffic(); });
  expose("generateTwoWayTraffic_one", [this] { generateTwoWayTraffic_one(); });
  expose("generateTwoWayTraffic_two", [this] { generateTwoWayTraffic_two(); });
}

void TrafficGenrator::onStarted() {
  (void)kRegistered;
  _instance = Ref<TrafficGenrator>(this);
  carLimitForTraffic = carsJoined = 0;
  if (GameManagerGP::instance) player = ObjRef(GameManagerGP::instance->mainplayer.get());
  if (GameObject* p = player.get()) trafficRate = p->transform().position().z;
  // Odd levels one-way, even ones (0 included) two-way.
  if (Mainmenu::lvlnumber % 2 != 0)
    isOneWayTraffic = true;
  else
    isTwoWayTraffic = true;
}

void TrafficGenrator::onFrameStep() {
  // The cap below trusts the count: a car counted twice or never would let traffic
  // thin out or pile up for the rest of the race.
  if constexpr (kValidate)
    RF_ASSERT(carsJoined == Car_Traffic_Script::countedBy(*this),
              "the traffic count differs from the cars it counts");
  GameObject* p = player.get();
  if (!p || p->transform().position().z <= trafficRate) return;
  // A step blocked by the cap is skipped, not deferred.
  trafficRate += trafficRateValue;
  if (isOneWayTraffic && carLimitForTraffic < maxActiveCars) generateOneWayTraffic();
  if (isTwoWayTraffic && carLimitForTraffic < maxActiveCars) {
    generateTwoWayTraffic_one();
    // New cars count themselves when they start, so this sees the same count.
    if (carLimitForTraffic < maxActiveCars) generateTwoWayTraffic_two();
  }
}

void TrafficGenrator::carJoined() {
  carLimitForTraffic += 1;
  carsJoined += 1;
}

void TrafficGenrator::carLeft() {
  carLimitForTraffic -= 1;
  carsJoined -= 1;
}

GameObject* TrafficGenrator::spawn(int lane, float aheadOfPlayer, bool oncoming) {
  laneNumber = lane;
  const int drawn = std::min<int>(kTemplatesDrawn, static_cast<int>(traffic_Vehicles.size()));
  trafficNumber = world().random().rangeInt(0, drawn - 1);
  const float x = laneNumber < static_cast<int>(traffic_Lane.size()) ? traffic_Lane[laneNumber] : 0.0f;
  const float z = player.get() ? player->transform().position().z + aheadOfPlayer : aheadOfPlayer;
  const Quat heading = oncoming ? quatFromEuler(Vec3(0, 180, 0)) : identityRotation();
  GameObject& car = world().instantiate(traffic_Vehicles[trafficNumber], Vec3(x, 0, z), heading);
  if (placeClear(car, aheadOfPlayer)) return &car;
  // No room: the car goes before it ever starts, so it is never counted.
  car.setActive(false);
  world().destroy(car);
  return nullptr;
}

// A car never appears inside another: a new car whose body would overlap a live
// one moves on along the road past it, by at most its spawn distance again.
bool TrafficGenrator::placeClear(GameObject& car, float reach) {
  const Collider* body = bodyOf(car);
  if (!body) return true;
  const float startZ = car.transform().position().z;
  while (const Collider* other = blocking(world(), car, body->worldBounds())) {
    const float past = other->worldBounds().max.z + kSpawnGap - body->worldBounds().min.z;
    Vec3 p = car.transform().position();
    const float from = p.z;
    // At least a tenth of the gap: far down the road a float's step is coarse.
    p.z += std::max(past, kSpawnGap * 0.1f);
    if (!(p.z > from) || p.z - startZ > reach) return false;
    car.transform().setPosition(p);
  }
  return true;
}

void TrafficGenrator::generateOneWayTraffic() {
  if (traffic_Vehicles.empty()) return;
  spawn(world().random().rangeInt(0, 3), kAheadOneWay, false);
}

void TrafficGenrator::generateTwoWayTraffic_one() {
  if (traffic_Vehicles.empty()) return;
  GameObject* car = spawn(world().random().rangeInt(0, 1), kAheadOncoming, true);
  if (!car) return;
  trafficCar.reset(car);
  if (auto* script = car->get<Car_Traffic_Script>()) script->speed -= kOncomingSlowdown;
}

void TrafficGenrator::generateTwoWayTraffic_two() {
  if (traffic_Vehicles.empty()) return;
  spawn(world().random().rangeInt(2, 3), kAheadSameWay, false);
}

void TrafficGenrator::reflect(FieldVisitor& v) {
  RF_FIELD(v, traffic_Lane);
  RF_REF(v, player);
  RF_FIELD(v, trafficRate);
  RF_FIELD(v, trafficRateValue);
  RF_FIELD(v, trafficNumber);
  RF_FIELD(v, laneNumber);
  RF_FIELD(v, isOneWayTraffic);
  RF_FIELD(v, isTwoWayTraffic);
  RF_FIELD(v, carLimitForTraffic);
  RF_FIELD(v, maxActiveCars);
  RF_REF(v, trafficCar);
}

}  // namespace rf
