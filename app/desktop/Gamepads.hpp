#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/Platform.hpp"

typedef struct _SDL_GameController SDL_GameController;

namespace rf {

// The plugged-in gamepads, opened and closed as they come and go.
class Gamepads {
 public:
  ~Gamepads();
  void openAll();
  void added(int deviceIndex);
  // Returns true when the instance was one of ours.
  bool removed(int instanceId);
  // Shakes every plugged-in pad as fits the vibration.
  void rumble(Vibration kind);
  size_t count() const { return pads_.size(); }

  struct Rumble {
    uint16_t low, high;  // the heavy and the light motor, 0..65535
    uint32_t ms;
  };
  static Rumble rumbleFor(Vibration kind);

 private:
  std::vector<SDL_GameController*> pads_;
};

}  // namespace rf
