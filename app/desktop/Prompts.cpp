/*
 * Works out the short label and gamepad symbol to show for each binding and hands them to
 * InputPrompts. promptOf() labels the first key, then maps the bound pad buttons and axes to
 * symbols and keeps the one with the best rank. publishPrompts() does so for the whole set, so it
 * has to run again after bindings change.
 */
#include "app/desktop/Prompts.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

namespace rf {

namespace {

using Pad = InputPrompts::Pad;

// Names as short as a key cap holds.
std::string capOf(int keycode) {
  switch (keycode) {
    case SDLK_LEFT:
      return "←";
    case SDLK_RIGHT:
      return "→";
    case SDLK_UP:
      return "↑";
    case SDLK_DOWN:
      return "↓";
    case SDLK_ESCAPE:
      return "Esc";
    case SDLK_BACKSPACE:
      return "⌫";
    case SDLK_RETURN:
      return "Enter";
    default:
      break;
  }
  // Keys without a short form keep SDL's own name, such as "Space".
  return SDL_GetKeyName(keycode);
}

Pad padOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Pad::A;
    case SDL_CONTROLLER_BUTTON_B:
      return Pad::B;
    case SDL_CONTROLLER_BUTTON_X:
      return Pad::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return Pad::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Pad::LB;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Pad::RB;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Pad::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Pad::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Pad::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Pad::DpadDown;
    case SDL_CONTROLLER_BUTTON_START:
      return Pad::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Pad::Back;
    default:
      // Controls without a symbol, such as a stick click, give None, which promptOf() passes over.
      return Pad::None;
  }
}

// Axes are stored as axis * 2 + (1 when positive).
Pad padOfAxis(int code) {
  // Code 3 is axis 1, positive: left stick down. Both sticks share symbols, and triggers ignore
  // the sign.
  const bool positive = code % 2 == 1;
  switch (code / 2) {
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return Pad::LT;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return Pad::RT;
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return positive ? Pad::StickRight : Pad::StickLeft;
    case SDL_CONTROLLER_AXIS_LEFTY:
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return positive ? Pad::StickDown : Pad::StickUp;  // SDL's y grows down
    default:
      return Pad::None;
  }
}

// A lower rank is preferred. A value not in the list gets the list's length, 18, and so comes
// after those listed.
int rank(Pad p) {
  constexpr Pad kOrder[] = {Pad::RT,         Pad::LT,      Pad::RB,       Pad::LB,   Pad::DpadLeft,
                            Pad::DpadRight,  Pad::DpadUp,  Pad::DpadDown, Pad::A,    Pad::B,
                            Pad::X,          Pad::Y,       Pad::Start,    Pad::Back, Pad::StickLeft,
                            Pad::StickRight, Pad::StickUp, Pad::StickDown};
  const auto* it = std::find(std::begin(kOrder), std::end(kOrder), p);
  return static_cast<int>(it - std::begin(kOrder));
}

}  // namespace

InputPrompts::Prompt promptOf(const Binding& b) {
  InputPrompts::Prompt p;
  if (!b.keys.empty()) p.key = capOf(b.keys.front());
  auto consider = [&p](Pad candidate) {
    // For a binding with A (rank 8) and the left trigger (rank 1) the trigger wins, though buttons
    // are considered first.
    if (candidate != Pad::None && (p.pad == Pad::None || rank(candidate) < rank(p.pad))) p.pad = candidate;
  };
  for (int button : b.padButtons) consider(padOfButton(button));
  for (int axis : b.padAxes) consider(padOfAxis(axis));
  return p;
}

void publishPrompts(const InputBindings& in, InputPrompts& out) {
  for (const Binding& b : in.bindings) out.setPrompt(b.button, promptOf(b));
}

}  // namespace rf
