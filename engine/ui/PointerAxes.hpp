#pragma once
#include "engine/core/Math.hpp"

namespace rf {

// What the primary pointer (the mouse) did since the last physics step, for
// behaviours that read it as axes in their physics step, such as a camera
// turned by dragging. Edges and motion count once: the first physics step
// after them sees them, later ones do not.
struct PointerAxes {
  static constexpr float kAxisPerPixel = 0.1f;    // "Mouse X" / "Mouse Y" per pixel moved
  static constexpr float kScrollPerNotch = 0.1f;  // "Mouse ScrollWheel" per wheel notch

  bool pressed = false;   // went down since the last step
  bool released = false;  // came up since the last step
  bool held = false;      // is down now
  Vec2 motion{0.0f};      // pixels moved since the last step, x right, y up
  float notches = 0.0f;   // wheel notches since the last step, positive away from the player

  float mouseX() const { return motion.x * kAxisPerPixel; }
  float mouseY() const { return motion.y * kAxisPerPixel; }
  float scrollWheel() const { return notches * kScrollPerNotch; }
  // After a physics step has read them.
  void consume() {
    pressed = released = false;
    motion = Vec2(0.0f);
    notches = 0.0f;
  }
};

}  // namespace rf
