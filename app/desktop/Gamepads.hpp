#pragma once
#include <vector>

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
  void rumble();

 private:
  std::vector<SDL_GameController*> pads_;
};

}  // namespace rf
