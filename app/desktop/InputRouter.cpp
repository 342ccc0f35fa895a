/*
 * Turns key, gamepad button and stick events into presses and releases of on-screen buttons.
 * controlDown() offers a control to the interceptor, then to an edited text field, then to the
 * button bound to it, and last to focus movement. A press is remembered as a hold, and controlUp()
 * releases the button of that hold, wherever the focus has gone since. axisMoved() feeds sticks
 * and triggers into the same two calls, and frame() tidies focus and holds against what is now
 * shown.
 */
#include "app/desktop/InputRouter.hpp"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rf {

namespace {

// The pad id is not compared, so a binding answers to any connected gamepad.
bool bindsControl(const Binding& b, const InputRouter::Control& c) {
  using S = InputRouter::Source;
  const std::vector<int>& list = c.source == S::Key         ? b.keys
                                 : c.source == S::PadButton ? b.padButtons
                                                            : b.padAxes;
  return std::find(list.begin(), list.end(), c.code) != list.end();
}

Vec2 centre(const ScreenRect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

}  // namespace

// Bindings are tried in their configured order and the first whose button is visible wins, so one
// control can serve different buttons on different screens.
Button* InputRouter::boundButton(const Control& c) const {
  std::vector<Button*> shown;
  bool listed = false;
  for (const Binding& b : bindings_.bindings) {
    if (!bindsControl(b, c)) continue;
    // The visible buttons are gathered once, and only when a binding matches, so an unbound
    // control costs no walk through the UI.
    if (!listed) {
      shown = ui_.visibleButtons();
      listed = true;
    }
    for (Button* button : shown)
      if (button->gameObject().name() == b.button) return button;
  }
  return nullptr;
}

InputRouter::Nav InputRouter::navOf(const Control& c) {
  if (c.source == Source::Key) {
    switch (c.code) {
      case SDLK_UP:
        return Nav::Up;
      case SDLK_DOWN:
        return Nav::Down;
      case SDLK_LEFT:
        return Nav::Left;
      case SDLK_RIGHT:
        return Nav::Right;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_SPACE:
        return Nav::Activate;
      case SDLK_TAB:
        return c.shift ? Nav::Previous : Nav::Next;
      default:
        return Nav::None;
    }
  }
  if (c.source == Source::PadButton) {
    switch (c.code) {
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Nav::Up;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Nav::Down;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Nav::Left;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Nav::Right;
      case SDL_CONTROLLER_BUTTON_A:
        return Nav::Activate;
      default:
        return Nav::None;
    }
  }
  // An axis code is axis * 2, plus 1 for the positive side: left stick x gives 0 and 1, y gives 2
  // and 3. The right stick and the triggers move no focus.
  switch (c.code) {
    case SDL_CONTROLLER_AXIS_LEFTX * 2:
      return Nav::Left;
    case SDL_CONTROLLER_AXIS_LEFTX * 2 + 1:
      return Nav::Right;
    case SDL_CONTROLLER_AXIS_LEFTY * 2:
      return Nav::Up;  // SDL's y grows downwards
    case SDL_CONTROLLER_AXIS_LEFTY * 2 + 1:
      return Nav::Down;
    default:
      return Nav::None;
  }
}

// Returning false lets controlDown() carry on. A gamepad control therefore both ends the editing
// and does its usual work, while a key stops here even if a button is bound to it.
bool InputRouter::editingControl(const Control& c) {
  if (!ui_.focusedField()) return false;
  if (c.source != Source::Key) {
    ui_.submit();  // no typing on a gamepad: it ends the editing and goes on as usual
    return false;
  }
  switch (c.code) {
    case SDLK_BACKSPACE:
      ui_.backspace();
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE:
      ui_.submit();
      return true;
    case SDLK_TAB:
    case SDLK_UP:
    case SDLK_DOWN:
      // Editing ends first, then the same key moves the focus, with Shift+Tab going backwards.
      ui_.submit();
      navigate(navOf(c));
      return true;
    default:
      return true;  // typed: the character comes as text input, not as a button's key
  }
}

void InputRouter::controlDown(const Control& c, bool repeat) {
  if (prompts_)
    prompts_->setDevice(c.source == Source::Key ? InputPrompts::Device::Keys : InputPrompts::Device::Gamepad);
  if (!repeat && interceptor_ && interceptor_(c)) return;
  onKeys_ = true;
  if (editingControl(c)) return;
  // A control that already holds a button may not press a second one, or a single release would
  // leave one of them down.
  for (const Hold& h : holds_)
    if (same(h.control, c)) return;  // already holding something (key repeat)
  if (!repeat) {
    if (Button* b = boundButton(c)) {
      UiSystem::press(*b);
      holds_.push_back({c, Ref<Button>(b)});
      return;
    }
  }
  // Repeats get here only for controls that hold nothing, so a held arrow keeps moving the focus,
  // while activation below asks for a fresh press.
  const Nav nav = navOf(c);
  if (nav == Nav::Activate) {
    if (!focus_) {
      const auto page = ui_.pageButtons();
      if (!page.empty()) focus_ = page.front();
    }
    if (Button* b = focus_.get(); b && !repeat) {
      UiSystem::press(*b);
      holds_.push_back({c, Ref<Button>(b)});
    }
  } else if (nav != Nav::None) {
    navigate(nav);
  }
}

void InputRouter::controlUp(const Control& c) {
  for (auto it = holds_.begin(); it != holds_.end(); ++it) {
    if (!same(it->control, c)) continue;
    // The reference is copied because erasing the hold ends the iterator, and the hold is gone
    // before the release runs.
    Ref<Button> held = it->button;
    holds_.erase(it);
    if (Button* b = held.get()) UiSystem::release(*b, true);
    return;
  }
}

void InputRouter::axisMoved(int pad, int axis, float value) {
  // Packs pad and axis into one number: pad 2, axis 3 gives 131, and 131 / 64 gives the pad back
  // in padRemoved(). This needs axis numbers below 64.
  const int key = pad * 64 + axis;
  auto it = std::find_if(axisState_.begin(), axisState_.end(), [&](const auto& s) { return s.first == key; });
  if (it == axisState_.end()) it = axisState_.insert(axisState_.end(), {key, 0});
  // With a threshold of 0.5 the state becomes 1 above 0.5 and returns to 0 below 0.4; at 0.45 it
  // stays what it was.
  const float t = bindings_.axisThreshold;
  // A little hysteresis so a stick resting on the threshold does not chatter.
  int now = it->second;
  if (value > t)
    now = 1;
  else if (value < -t)
    now = -1;
  else if (std::fabs(value) < t * 0.8f)
    now = 0;
  if (now == it->second) return;
  // A stick flicked from one side to the other between two events skips the middle, so the old
  // direction goes up before the new one goes down: x from -1 to 1 sends code 0 up, then code 1
  // down.
  if (it->second != 0) controlUp({Source::PadAxis, axis * 2 + (it->second > 0 ? 1 : 0), pad});
  it->second = now;
  if (now != 0) controlDown({Source::PadAxis, axis * 2 + (now > 0 ? 1 : 0), pad});
}

void InputRouter::focusLost() {
  // Nothing happens when no pause button is visible. Press and release come together, so no hold
  // is left behind.
  for (Button* b : ui_.visibleButtons())
    if (b->gameObject().name() == bindings_.pauseButton) {
      spdlog::info("window lost focus: pressing '{}'", bindings_.pauseButton);
      UiSystem::press(*b);
      UiSystem::release(*b, true);
      return;
    }
}

void InputRouter::frame() {
  const auto page = ui_.pageButtons();
  if (Button* f = focus_.get()) {
    // A focus that went out of sight, or lies under a page that opened over it, goes.
    const auto shown = page.empty() ? ui_.visibleButtons() : page;
    if (std::find(shown.begin(), shown.end(), f) == shown.end()) focus_ = nullptr;
  }
  // Only a player on keys or a gamepad gets a focus unasked; pointerUsed() clears the flag.
  if (!focus_ && onKeys_ && !page.empty()) focus_ = page.front();
  // A hold whose button is gone has nothing to release, and keeping it would make controlDown()
  // ignore that control.
  std::erase_if(holds_, [](const Hold& h) { return !h.button; });
}

void InputRouter::padRemoved(int pad) {
  for (auto it = holds_.begin(); it != holds_.end();) {
    if (it->control.source != Source::Key && it->control.pad == pad) {
      if (Button* b = it->button.get()) UiSystem::release(*b, false);
      it = holds_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(axisState_, [pad](const auto& s) { return s.first / 64 == pad; });
}

void InputRouter::navigate(Nav nav) {
  // On a page only its own buttons take the focus, not those under it.
  auto shown = ui_.pageButtons();
  if (shown.empty()) shown = ui_.visibleButtons();
  if (shown.empty()) return;
  Button* current = focus_.get();
  const auto at = std::find(shown.begin(), shown.end(), current);
  // With no usable focus the move only places one: at the last button when stepping back,
  // otherwise at the first.
  if (!current || at == shown.end()) {
    focus_ = nav == Nav::Previous ? shown.back() : shown.front();
    return;
  }
  if (nav == Nav::Next || nav == Nav::Previous) {
    // Round the page in drawing order, wrapping at either end.
    const long n = static_cast<long>(shown.size()), i = at - shown.begin();
    // Adding n - 1 steps back without a negative remainder: of 3 buttons, index 0 goes to (0 + 2)
    // % 3 = 2.
    focus_ = shown[static_cast<size_t>((i + (nav == Nav::Next ? 1 : n - 1)) % n)];
    return;
  }
  if (Button* next = neighbour(ui_, shown, current, nav)) focus_ = next;
}

Button* InputRouter::neighbour(const UiSystem& ui, const std::vector<Button*>& buttons, const Button* from,
                               Nav nav) {
  const Vec2 dir = nav == Nav::Up     ? Vec2(0, -1)
                   : nav == Nav::Down ? Vec2(0, 1)
                   : nav == Nav::Left ? Vec2(-1, 0)
                                      : Vec2(1, 0);
  const Vec2 origin = centre(ui.rectOf(from->gameObject()));
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : buttons) {
    if (b == from) continue;
    const Vec2 d = centre(ui.rectOf(b->gameObject())) - origin;
    const float along = glm::dot(d, dir);
    // Buttons behind, level with or less than a unit ahead of the origin are no candidates.
    if (along <= 1.0f) continue;
    const float across = std::fabs(dir.x * d.y - dir.y * d.x);
    // Moving right, a button 100 ahead scores 100 and beats one 60 ahead but 30 aside, which
    // scores 60 + 2 * 30 = 120. On a tie the earlier one stays.
    const float score = along + 2.0f * across;  // prefer what lies straight ahead
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  return best;
}

}  // namespace rf
