#pragma once
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/RenderModel.hpp"

namespace rf {

// The brake lights of a traffic car, for looks only: its tail lamps glow
// brighter while it slows (its front sensor caught up with something, or its
// speed fell), while it waits behind a car with its indicator on before pulling
// out, and while it stands stopped. The car's own driving never reads them.
class TrafficBrakeLights : public Behaviour {
 public:
  RF_TYPE_NAME(TrafficBrakeLights)

  std::vector<Ref<MeshRenderer>> lamps;    // the tail lamps; their own look is the unbraked one
  Vec3 brakeEmissive{1.6f, 0.35f, 0.25f};  // near white-hot at the centre of the red
  Vec4 brakeColor{1.0f, 0.2f, 0.15f, 1.0f};
  float brakeGrowth = 1.3f;  // a lit lamp reads larger across and up, as a glow would
  float hold = 0.8f;         // seconds the lamps stay bright after a slow-down, scaled time

  void braked();  // the front sensor made the car slow down
  bool braking() const { return on_; }

  void onStarted() override;
  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;

 private:
  void show(bool on);
  struct Look {
    Material material;
    Vec3 size;
  };
  std::vector<Look> steady_;  // each lamp when not braking
  float lastSpeed_ = 0.0f;
  float holdLeft_ = 0.0f;
  bool on_ = false;
};

}  // namespace rf
