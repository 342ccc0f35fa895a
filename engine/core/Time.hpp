#pragma once
#include <cstdint>

namespace rf {

// The clocks of a run. Scaled values stop at time scale 0; unscaled ones do not.
struct Time {
  static constexpr float kPhysicsStep = 0.02f;         // seconds of scaled time per physics step
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;  // a long stall advances at most this much

  double gameTime = 0.0;     // scaled seconds since the run started
  double realTime = 0.0;     // unscaled seconds since the run started
  double physicsTime = 0.0;  // scaled time reached by the physics steps
  float frameTime = 0.0f;    // scaled seconds of this frame (kPhysicsStep inside a physics step)
  float unscaledFrameTime = 0.0f;
  float timeScale = 1.0f;
  bool inPhysicsStep = false;
  uint64_t frameCount = 0;

  float deltaTime() const { return inPhysicsStep ? kPhysicsStep : frameTime; }
};

}  // namespace rf
