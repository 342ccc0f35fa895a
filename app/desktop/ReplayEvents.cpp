// The SDL events of a frame while a replay plays: they work the replay's
// controls and camera, and never reach the race's own buttons.
#include <SDL2/SDL.h>

#include "app/App.hpp"
#include "app/ReplayPlayback.hpp"
#include "app/desktop/ControllerEvents.hpp"
#include "app/desktop/DesktopSession.hpp"

namespace rf {

namespace {

// Maps a key to a command word for ReplayPlayback::command, or null for a key the replay leaves
// alone; the caller tests for null before sending it. Equals counts as plus, so on layouts that
// share the key no Shift is needed.
const char* keyCommand(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE:
    case SDLK_p:
      return "pause";
    case SDLK_1:
      return "speed0.5";
    case SDLK_2:
      return "speed1";
    case SDLK_3:
      return "speed2";
    case SDLK_4:
      return "speed4";
    case SDLK_RIGHT:
    case SDLK_EQUALS:
    case SDLK_PLUS:
      return "faster";
    case SDLK_LEFT:
    case SDLK_MINUS:
      return "slower";
    case SDLK_c:
      return "camera";
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
      return "back";
    default:
      return nullptr;
  }
}

// The gamepad counterpart of keyCommand. It returns the same words, so both devices end in the
// same replay.command call; the fixed speeds have no button here.
const char* padCommand(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START:
      return "pause";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "faster";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "slower";
    case SDL_CONTROLLER_BUTTON_Y:
      return "camera";
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      return "back";
    default:
      return nullptr;
  }
}

}  // namespace

namespace {
// Only the replay's own buttons answer; the race's buttons under them stay as recorded.
Button* replayControlAt(const UiSystem& ui, Vec2 pixel) {
  // The object's name decides: a replay control must sit on an object whose name starts with
  // "Replay", or a press on it starts a camera drag instead of a click.
  Button* b = ui.buttonAt(pixel);
  return b && b->gameObject().name().starts_with("Replay") ? b : nullptr;
}
}  // namespace

void DesktopSession::replayClick(Vec2 pixel) {
  // The handlers run from a copy of the list, so one that changes the button's onClick does not
  // disturb the loop.
  if (Button* b = replayControlAt(app_.ui, pixel))
    for (const auto& f : std::vector(b->onClick)) f();
}

// options_.replay must be set before this is called, since it is dereferenced without a test.
void DesktopSession::handleReplay(const SDL_Event& e) {
  ReplayPlayback& replay = *options_.replay;
  switch (e.type) {
    case SDL_KEYDOWN:
      prompts_.setDevice(InputPrompts::Device::Keys);
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_.toggleFullscreen();
      // A held key sends repeated key-down events. Dropping the repeats makes one press one
      // command, so holding Space does not flip the pause over and over.
      if (const char* c = keyCommand(e.key.keysym.sym); c && !e.key.repeat) replay.command(c);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
      prompts_.setDevice(InputPrompts::Device::Gamepad);
      if (const char* c = padCommand(e.cbutton.button)) replay.command(c);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      pads_.added(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      pads_.removed(e.cdevice.which);
      return;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) return;
      prompts_.setDevice(InputPrompts::Device::Keys);
      dragAt_ = mousePixels(e.button.x, e.button.y);
      // A press that hits no replay control starts an orbit drag, even over one of the race's
      // buttons.
      dragging_ = replayControlAt(app_.ui, dragAt_) == nullptr;
      if (!dragging_) replayClick(dragAt_);
      return;
    case SDL_MOUSEBUTTONUP:
      dragging_ = false;
      return;
    case SDL_MOUSEMOTION: {
      if (!dragging_) return;
      const Vec2 at = mousePixels(e.motion.x, e.motion.y);
      replay.orbitDrag(at.x - dragAt_.x, at.y - dragAt_.y);
      // Moving the anchor along makes each drag step relative: a press at x 100 with motions to
      // 110 and 115 sends 10, then 5.
      dragAt_ = at;
      return;
    }
    default:
      return;
  }
}

}  // namespace rf
