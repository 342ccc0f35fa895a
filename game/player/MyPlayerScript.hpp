#pragma once
#include "engine/audio/Audio.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// The player car model's own behaviour: it holds the car's sound sources and
// the power-up flags, and hears when the brake animation has reached its end.
class MyPlayerScript : public Behaviour {
 public:
  RF_TYPE_NAME(MyPlayerScript)
  MyPlayerScript();

  static Ref<MyPlayerScript> instance;

  Ref<AudioSource> hornSource;
  Ref<AudioSource> Nos_source;
  Ref<AudioSource> magnet_source;
  Ref<AudioSource> fuel_source;
  Ref<AudioSource> coin_source;
  Ref<AudioSource> car_hit_source;
  Ref<AudioSource> nearmiss_source;
  Ref<AudioSource> gear_source;
  bool magnetcollected = false;
  bool Nos_activated = false;  // crashes cost no life while set
  bool stopanimation = false;  // the brake animation has reached its end

  void onEnabled() override;
  void reflect(FieldVisitor& v) override;
  void stopanimfunc();
};

}  // namespace rf
