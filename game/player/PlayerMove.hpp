#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

class BrakeAnimation;
class MyPlayerScript;

// The player car's driving controller, on the player object. Every frame it
// moves the car forward at the current speed, pulls that speed toward a slowly
// growing cruising speed, slides the car sideways while a steering button is
// held, brakes, runs the nitro and the gear cue, and writes the speed and
// distance read-outs. Speeds are in speed units: the car advances half the
// value in world units per second and the HUD shows twice it as km/h.
class PlayerMove : public Behaviour {
 public:
  RF_TYPE_NAME(PlayerMove)
  PlayerMove();

  static Ref<PlayerMove> _instance;

  ObjRef player;  // the player object (its transform is what moves)
  bool isBrake = false;
  float currentSpeed = 0.0f;
  float changeLaneTimer = 0.0f;
  float changeLaneTime = 1.0f;  // divisor of the sideways progress: larger is slower
  float maxSpeed = 60.0f;       // cruising speed; grows by 2 per second up to 150
  Vec3 oldPosition{0.0f}, newPosition{0.0f};
  float distance = 0.0f;  // z of the player object, world units
  Ref<Text> closeCallsText;
  Ref<Text> distanceText, speedText;
  int km = 0, mtr = 0;
  float turnValue = 0.0f;
  float boostTimer = 0.0f;  // seconds of nitro left
  float maxBoostTime = 5.0f;
  Ref<Image> boostImage;
  ObjRef boostEffectImage;
  float playerInput = 0.0f;  // > 0 steers right, < 0 left; only its sign is used
  bool rightPressed = false, leftPressed = false;
  ObjRef reference1, reference2;  // tilt targets of the car body: right, left
  float getzValue = 0.0f;         // z of the road segment left last
  int gearvalue = 2;

  void onStarted() override;
  void onFrameStep() override;
  void onTriggerEnd(Collider& other) override;
  void reflect(FieldVisitor& v) override;

  void PlayerControl();
  void updateDistance();
  void RightButton_Down();
  void RightButton_Up();
  void LeftButton_Down();
  void LeftButton_Up();
  void BrakeDown();
  void BrakeUp();
  void HornPressed();
  void HornReleased();
  void backcameratoOriginal();

  // The road edges the car's x stays between.
  static constexpr float kLeftEdge = -6.75f;
  static constexpr float kRightEdge = 11.75f;

 private:
  GameObject* carModel() const;
  GameObject* carBody() const;
  MyPlayerScript* carScript() const;
  BrakeAnimation* brakeAnimation() const;
  void steer();
  void steerToward(float edge, float tiltLimit, const ObjRef& reference);
  void levelOut();
  void tiltCar(const Quat& target, float factor);
  void brake();
  void drive();
  void shiftDown();
  void shiftUp();
  void gearChangeCue();
  void setNitroEffect(bool on);
  void showBoost();
};

// Sideways rate factor for a speed.
float turnValueFor(float speed);
// The gear a brake release sets for a speed, or -1 to keep the current one.
int gearOnBrakeRelease(float speed);

}  // namespace rf
