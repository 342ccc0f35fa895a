#pragma once
#include <SDL2/SDL.h>

namespace rf {

class Gamepads;
class InputRouter;

// Hands one gamepad event to its place: plugging in and out opens and closes
// pads, buttons and sticks press the on-screen buttons through the router.
// Returns false for an event that is not a gamepad's.
bool routeControllerEvent(const SDL_Event& e, Gamepads& pads, InputRouter& input);

}  // namespace rf
