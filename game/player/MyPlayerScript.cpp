#include "game/player/MyPlayerScript.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"

namespace rf {

Ref<MyPlayerScript> MyPlayerScript::instance;

namespace {

const bool registered = [] {
  StaticState::addReset([] { MyPlayerScript::instance = nullptr; });
  return true;
}();

}  // namespace

MyPlayerScript::MyPlayerScript() { expose("stopanimfunc", [this] { stopanimfunc(); }); }

void MyPlayerScript::onEnabled() {
  instance = this;
  stopanimation = magnetcollected = Nos_activated = false;
}

void MyPlayerScript::stopanimfunc() { stopanimation = true; }

void MyPlayerScript::reflect(FieldVisitor& v) {
  reflectRef(v, "hornSource", hornSource);
  reflectRef(v, "Nos_source", Nos_source);
  reflectRef(v, "magnet_source", magnet_source);
  reflectRef(v, "fuel_source", fuel_source);
  reflectRef(v, "coin_source", coin_source);
  reflectRef(v, "car_hit_source", car_hit_source);
  reflectRef(v, "nearmiss_source", nearmiss_source);
  reflectRef(v, "gear_source", gear_source);
  v.field("magnetcollected", magnetcollected);
  v.field("Nos_activated", Nos_activated);
  v.field("stopanimation", stopanimation);
}

}  // namespace rf
