/*
 * Keeps an SDL handle open for each connected game controller and plays vibrations on them all.
 * SDL reports a new device by index but an unplugged one by instance id, so added() turns the
 * first into the second, and removed() finds the pad by that id. Handles in the list are owned
 * here and closed on removal or destruction.
 */
#include "app/desktop/Gamepads.hpp"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace rf {

Gamepads::~Gamepads() {
  for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

void Gamepads::openAll() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) added(i);
}

void Gamepads::added(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // The id, unlike the index, stays with a plugged-in device, so one reported twice is opened
  // once.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* p : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return;  // already open
  if (SDL_GameController* p = SDL_GameControllerOpen(deviceIndex)) {
    pads_.push_back(p);
    spdlog::info("gamepad connected: {}", SDL_GameControllerName(p) ? SDL_GameControllerName(p) : "unnamed");
  }
}

bool Gamepads::removed(int instanceId) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [instanceId](SDL_GameController* p) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == instanceId;
  });
  if (it == pads_.end()) return false;
  spdlog::info("gamepad disconnected");
  SDL_GameControllerClose(*it);
  pads_.erase(it);
  return true;
}

Gamepads::Rumble Gamepads::rumbleFor(Vibration kind) {
  switch (kind) {
    case Vibration::Crash:
      return {0xFFFF, 0xC000, 180};  // a thump: both motors hard, over quickly
    case Vibration::NearMiss:
      return {0x0000, 0x3000, 70};  // a flick of the light motor only
  }
  // Zero strength stops a rumble still running.
  return {0, 0, 0};
}

void Gamepads::rumble(Vibration kind) {
  const Rumble r = rumbleFor(kind);
  for (SDL_GameController* p : pads_) SDL_GameControllerRumble(p, r.low, r.high, r.ms);
}

}  // namespace rf
