#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace rf {

// On the car model, one per marked wheel: lays a skid mark under the wheel
// while the brake is held, more often the faster the car goes (every 0.06 s
// below a speed of 8, every 0.001 s below 20, every frame from 20 up). Marks
// laid below a speed of 6 are all but invisible.
class CreateSkidMark : public Behaviour {
 public:
  RF_TYPE_NAME(CreateSkidMark)
  CreateSkidMark();

  // The mark's builder: templates are builders here, so the spot under the wheel
  // where marks are laid is its own field, `itsPosition`, filled by the scene;
  // left empty it is this behaviour's own object.
  Template skidMark;
  Ref<Transform> itsPosition;
  Ref<Transform> player;         // the driving controller's object
  ObjRef tempskid;               // the mark laid last
  float rate = 0.0f;             // game time before which no new mark is laid
  float rateDifference = 0.02f;  // seconds of game time between marks

  static constexpr float kFaintBelow = 6.0f;  // speed under which marks are nearly invisible
  static constexpr float kFaintAlpha = 0.01f;

  void onStarted() override;
  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;
  void GenrateSkidMarks();

  // The interval between marks at a speed.
  static float intervalFor(float speed);
};

}  // namespace rf
