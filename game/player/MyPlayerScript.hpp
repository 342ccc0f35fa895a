#pragma once
#include "engine/audio/Audio.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

class GameManagerGP;
class PlayerMove;

// The player car model's trigger handler: collects coins, nitro bottles,
// magnets and fuel cans, reports the finish and the approach to it, shows the
// side effects while the car scrapes a road side, and runs the magnet and
// nitro bars. It also holds the car's sound sources, which other behaviours play.
class MyPlayerScript : public Behaviour {
 public:
  RF_TYPE_NAME(MyPlayerScript)
  MyPlayerScript();

  static Ref<MyPlayerScript> instance;  // the handler enabled last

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

  static constexpr int kCoinValue = 50;
  static constexpr float kFuelPerCan = 0.25f;           // of a full gauge
  static constexpr float kMagnetDrainPerStep = 0.005f;  // a full bar lasts 200 physics steps
  static constexpr float kPickupLinger = 1.0f;          // seconds the collection effect shows
  static constexpr float kFinishTimeScale = 0.5f;
  static constexpr float kFinishDelay = 1.0f;  // scaled seconds: 2 s of real time at half speed

  void onEnabled() override;
  void onFrameStep() override;
  void onPhysicsStep() override;
  void onTriggerBegin(Collider& other) override;
  void onTriggerContinue(Collider& other) override;
  void onTriggerEnd(Collider& other) override;
  void reflect(FieldVisitor& v) override;

  void callcompletefunc();
  void stopanimfunc();

 private:
  void collectCoin(GameObject& coin);
  void collectNos(GameObject& bottle);
  void reachFinish(GameObject& marker);
  void collectMagnet(GameObject& magnet);
  void collectFuel(GameObject& can);
  void showSideEffect(const GameObject& touched, bool on);
  void expireBars();
  PlayerMove* playerMove() const;
};

}  // namespace rf
