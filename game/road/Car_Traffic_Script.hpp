#pragma once
#include <array>
#include <limits>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace rf {

class PlayerMove;
class TrafficGenrator;

// Drives one traffic vehicle: straight along its heading at a speed that
// follows the player's top speed, a lane change within its pair after being
// held up, wheels, removal behind or far ahead, and the crash with the player.
class Car_Traffic_Script : public Behaviour {
 public:
  RF_TYPE_NAME(Car_Traffic_Script)
  static constexpr int kMaxWheels = 12;

  float speed = 60.0f;  // speed units: 0.5 world units per second each
  float lane1x = -5.0f, lane2x = 0.0f, lane3x = 5.0f, lane4x = 10.0f;
  bool isCar = true;
  bool isBus = false;
  bool isLeft = true;   // a move to the lower-x lane of the pair is allowed
  bool isRight = true;  // a move to the higher-x lane of the pair is allowed
  bool lane1 = false, lane2 = false, lane3 = false, lane4 = false;
  std::array<Ref<Transform>, kMaxWheels> t;  // t1..t12: the wheels, in order
  int wheelNumber = 4;
  float changeLaneTimer = 0.0f;
  bool isCarStop = false;
  bool isChangeLane = false;
  ObjRef rightIndicator, leftIndicator;
  bool moveup = false;  // hit by the player: flying off until destroyed

  Car_Traffic_Script();
  ~Car_Traffic_Script() override;
  // The cars of `world` that are active in the scene and not being destroyed, in the
  // order they were made: what a search of every object for this behaviour finds,
  // without the search.
  static std::vector<Car_Traffic_Script*> live(const World& world);
  // The cars, live or waiting to be freed, that `traffic`'s count holds: each
  // joins it once when it starts and leaves it once when it goes off the road.
  static int countedBy(const TrafficGenrator& traffic);

  void onAttach() override;
  void onStarted() override;
  void onFrameStep() override;
  void onTriggerBegin(Collider& other) override;
  void onTriggerContinue(Collider& other) override;
  void onTriggerEnd(Collider& other) override;
  void onCollisionBegin(Collider& other) override;
  void reflect(FieldVisitor& v) override;

  // Called by the front trigger, after it has set `speed` (FrontCollider).
  void FrontGameObjectMethodForTraffic();
  void FrontGameObjectMethodForPlayer();
  void healthdown();
  void IsChangeLaneTrue();
  void ResetSpeedRepeat();

 private:
  void joinTrafficCount();
  void leaveTrafficCount();
  void CheckLane();
  void ChangeLane();
  void RotateWheels();
  void IndicatorOn();
  void IndicatorOff();
  void applySpeedBand();
  void flyOff();
  bool shouldBeRemoved() const;
  void sideContact(const Collider& other, bool blocked);
  void nameFlanksAcrossTheRoad();
  PlayerMove* playerMove() const;

  Ref<TrafficGenrator> countedBy_;  // the spawner whose count holds this car
  float orignalSpeed = 0.0f;
  float wheelRotationSpeed = 0.0f;
  Vec3 newMovePosition{0.0f};
  Vec3 oldPosition{0.0f};
  float changeLaneTime = 2.0f;
  ObjRef playerPosition;
  // The wheels' turn per frame and the angle it was built for (NaN: none yet).
  Quat wheelTurn = identityRotation();
  float wheelTurnAngle = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace rf
