#include "game/road/TrafficBrakeLights.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "game/road/Car_Traffic_Script.hpp"

namespace rf {

namespace {
constexpr float kNoticeableDrop = 0.25f;  // speed units lost in one frame that read as braking

bool shown(const ObjRef& o) { return o && o->activeSelf(); }

// Held up behind a car: the indicator is on, but the change has not begun.
bool waitingToPullOut(const Car_Traffic_Script& car) {
  return !car.isChangeLane && (shown(car.leftIndicator) || shown(car.rightIndicator));
}
}  // namespace

void TrafficBrakeLights::onStarted() {
  if (const auto* car = gameObject().get<Car_Traffic_Script>()) lastSpeed_ = car->speed;
  steady_.clear();
  for (const Ref<MeshRenderer>& lamp : lamps)
    steady_.push_back(lamp ? Look{lamp->material, lamp->size} : Look{});
}

void TrafficBrakeLights::braked() { holdLeft_ = hold; }

void TrafficBrakeLights::onFrameStep() {
  const auto* car = gameObject().get<Car_Traffic_Script>();
  if (!car) return;
  if (car->speed < lastSpeed_ - kNoticeableDrop) braked();
  lastSpeed_ = car->speed;
  holdLeft_ = std::max(0.0f, holdLeft_ - world().deltaTime());
  show(!car->moveup && (holdLeft_ > 0.0f || waitingToPullOut(*car) || car->isCarStop));
}

void TrafficBrakeLights::show(bool on) {
  if (on == on_) return;
  on_ = on;
  for (size_t i = 0; i < lamps.size() && i < steady_.size(); ++i) {
    MeshRenderer* lamp = lamps[i].get();
    if (!lamp) continue;
    lamp->material = steady_[i].material;
    lamp->size = steady_[i].size;
    lamp->transform().treeChanged();  // a lamp's size is part of how far its car reaches
    if (!on) continue;
    lamp->material.color = brakeColor;
    lamp->material.emissive = brakeEmissive;
    lamp->size.x *= brakeGrowth;
    lamp->size.y *= brakeGrowth;
  }
}

void TrafficBrakeLights::reflect(FieldVisitor& v) {
  RF_FIELD(v, hold);
  v.field("braking", on_);
}

}  // namespace rf
