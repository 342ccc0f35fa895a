// The SDL events of a frame, turned into UI pointer events and button presses.
#include <spdlog/spdlog.h>

#include "app/App.hpp"
#include "app/desktop/ControllerEvents.hpp"
#include "app/desktop/DesktopSession.hpp"
#include "game/state/PrefKeys.hpp"

namespace rf {

namespace {
// Fingers are numbered from 1, so the mouse shares its number with no touch.
constexpr int kMousePointer = 0;
}

void DesktopSession::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void DesktopSession::handle(const SDL_Event& e) {
  // In a replay the router and the UI get no keys, pads or pointers from here; quitting and window
  // events still take the normal path.
  if (options_.replay && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) return handleReplay(e);
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindow(e.window);
      break;
    case SDL_KEYDOWN:
      handleKey(e.key, true);
      break;
    case SDL_KEYUP:
      handleKey(e.key, false);
      break;
    case SDL_TEXTINPUT:
      app_.ui.textInput(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      handleController(e);
      break;
    default:
      handlePointer(e);
      break;
  }
}

void DesktopSession::handleWindow(const SDL_WindowEvent& w) {
  if (w.event == SDL_WINDOWEVENT_FOCUS_LOST && !options_.replay) input_->focusLost();
  if (w.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
}

void DesktopSession::handleKey(const SDL_KeyboardEvent& k, bool down) {
  const SDL_Keycode key = k.keysym.sym;
  const bool altEnter = (key == SDLK_RETURN && (k.keysym.mod & KMOD_ALT));
  if (key == SDLK_F11 || altEnter) {
    // Holding the key sends repeated key-downs, which would flip the window back and forth.
    if (down && !k.repeat) {
      window_.toggleFullscreen();
      // The settings page shows it, and the next launch keeps it.
      app_.prefs->setInt(keys::windowmode.name, window_.fullscreen() ? 1 : 0);
    }
    // The release is swallowed as well as the press, so the router sees neither half of the
    // shortcut.
    return;
  }
  // While a field is edited the router hands the keys to it, not to the race's buttons.
  const InputRouter::Control c{InputRouter::Source::Key, key, 0, (k.keysym.mod & KMOD_SHIFT) != 0};
  if (down)
    input_->controlDown(c, k.repeat != 0);
  else
    input_->controlUp(c);
}

void DesktopSession::handleController(const SDL_Event& e) { routeControllerEvent(e, pads_, *input_); }

Vec2 DesktopSession::mousePixels(int x, int y) const {
  // Mouse events come in window units; the UI is laid out on drawable pixels.
  const Vec2 win = window_.windowSize(), px = window_.drawableSize();
  // A 1280x720 window with a 2560x1440 drawable scales by 2, so a mouse at (100, 50) lands on
  // pixel (200, 100). A window without width or height falls back to 1 instead of dividing by
  // zero.
  const Vec2 scale = win.x > 0 && win.y > 0 ? px / win : Vec2(1.0f);
  return Vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

void DesktopSession::handlePointer(const SDL_Event& e) {
  const Vec2 screen = window_.drawableSize();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events; they are handled as touches.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      input_->pointerUsed();
      if (e.type == SDL_MOUSEBUTTONDOWN)
        app_.ui.pointerDown(kMousePointer, mousePixels(e.button.x, e.button.y));
      else
        app_.ui.pointerUp(kMousePointer, mousePixels(e.button.x, e.button.y));
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        app_.ui.pointerMove(kMousePointer, mousePixels(e.motion.x, e.motion.y));
      return;
    case SDL_MOUSEWHEEL:
      // SDL reports a flipped wheel with its sign reversed, so negating it gives the same
      // direction as a normal wheel.
      if (e.wheel.which != SDL_TOUCH_MOUSEID)
        app_.ui.scroll(
            static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
      return;
    case SDL_FINGERDOWN: {
      input_->pointerUsed();
      // SDL's finger ids are arbitrary 64-bit values, so each touch gets the next small number.
      // The map keeps it until the finger lifts, which lets the moves and the release reach the UI
      // under the number of the press.
      const int id = fingers_[e.tfinger.fingerId] = nextFinger_++;
      // Finger positions are fractions of the window, not pixels: x = 0.5 on a 1280 pixel wide
      // drawable is pixel 640.
      app_.ui.pointerDown(id, {e.tfinger.x * screen.x, e.tfinger.y * screen.y});
      return;
    }
    case SDL_FINGERMOTION:
      // A finger whose press was not recorded here has no number, so its moves are dropped.
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end())
        app_.ui.pointerMove(it->second, {e.tfinger.x * screen.x, e.tfinger.y * screen.y});
      return;
    case SDL_FINGERUP:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        app_.ui.pointerUp(it->second, {e.tfinger.x * screen.x, e.tfinger.y * screen.y});
        // Erased after the release has used the number. The same SDL id may come back for a later
        // touch, which then gets a new number.
        fingers_.erase(it);
      }
      return;
    default:
      return;
  }
}

}  // namespace rf
