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

  std::vector<Ref<MeshRenderer>> lamps;  // the tail lamps; their own look is the unbraked one
  Vec3 brakeEmissive{2.0f, 0.24f, 0.16f};
  Vec4 brakeColor{1.0f, 0.12f, 0.08f, 1.0f};
  float hold = 0.8f;  // seconds the lamps stay bright after a slow-down, scaled time

  void braked();  // the front sensor made the car slow down
  bool braking() const { return on_; }

  void onStarted() override;
  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;

 private:
  void show(bool on);
  std::vector<Material> steady_;  // each lamp's look when not braking
  float lastSpeed_ = 0.0f;
  float holdLeft_ = 0.0f;
  bool on_ = false;
};

}  // namespace rf
