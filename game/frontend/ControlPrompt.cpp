/*
 * Draws the badge for one button from the prompts service. After each update it compares the
 * service's version with the one last shown, and on a difference show picks a pad or key look by
 * the current device. That look then sets the sprite, colours, size and letters. The cap's object
 * is hidden when the device has no control for the button.
 */
#include "game/frontend/ControlPrompt.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Utf8.hpp"

namespace rf {

namespace {

using Pad = InputPrompts::Pad;

// The face buttons keep the colours players know them by; everything else is a
// light grey part of the pad with dark letters.
constexpr Vec4 kWhite{1.0f}, kInk{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Vec4 kPart{0.82f, 0.84f, 0.88f, 1.0f};
constexpr Vec4 kGreen{0.22f, 0.7f, 0.32f, 1.0f}, kRed{0.85f, 0.25f, 0.22f, 1.0f};
constexpr Vec4 kBlue{0.2f, 0.45f, 0.9f, 1.0f}, kYellow{0.95f, 0.78f, 0.15f, 1.0f};

// Key caps grow with their name: one letter is square.
float capWidthFor(const std::string& letters, float height) {
  // Counts code points rather than bytes, so a single non-ASCII letter still gets a square cap.
  const size_t n = utf8::countCodePoints(letters);
  // A five-letter name at height 20 gets 20 * (0.45 + 2.1) = 51.
  return n <= 1 ? height : height * (0.45f + 0.42f * static_cast<float>(n));
}

}  // namespace

// The letters are string literals, so a pad look stays valid for as long as anyone keeps it.
// Pad::None drops out of the switch to a blank look.
ControlPrompt::Look ControlPrompt::padLook(Pad pad) {
  switch (pad) {
    case Pad::A:
      return {"round", kGreen, "A", kWhite};
    case Pad::B:
      return {"round", kRed, "B", kWhite};
    case Pad::X:
      return {"round", kBlue, "X", kWhite};
    case Pad::Y:
      return {"round", kYellow, "Y", kInk};
    case Pad::LB:
      return {"padShoulder", kPart, "LB", kInk};
    case Pad::RB:
      return {"padShoulder", kPart, "RB", kInk};
    case Pad::LT:
      return {"padTrigger", kPart, "LT", kInk};
    case Pad::RT:
      return {"padTrigger", kPart, "RT", kInk};
    case Pad::DpadLeft:
      return {"dpadLeft", kPart, "", kInk};
    case Pad::DpadRight:
      return {"dpadRight", kPart, "", kInk};
    case Pad::DpadUp:
      return {"dpadUp", kPart, "", kInk};
    case Pad::DpadDown:
      return {"dpadDown", kPart, "", kInk};
    case Pad::Start:
      return {"round", kPart, "≡", kInk};
    case Pad::Back:
      return {"round", kPart, "BK", kInk};
    case Pad::StickLeft:
      return {"round", kPart, "◀", kInk};
    case Pad::StickRight:
      return {"round", kPart, "▶", kInk};
    case Pad::StickUp:
      return {"round", kPart, "▲", kInk};
    case Pad::StickDown:
      return {"round", kPart, "▼", kInk};
    case Pad::None:
      break;
  }
  return {"", kPart, "", kInk};
}

// The look points into key's own characters, so key must outlive it and stay unchanged; show uses
// it at once on the prompt's string.
ControlPrompt::Look ControlPrompt::keyLook(const std::string& key) { return {"", kPart, key.c_str(), kInk}; }

// Zero never counts as already shown, so the badge is drawn afresh at the next after-update.
void ControlPrompt::onEnabled() { shownVersion_ = 0; }

void ControlPrompt::onAfterUpdate() {
  const InputPrompts* prompts = world().service<InputPrompts>();
  const uint32_t version = prompts ? prompts->version() : 0;
  if (version == shownVersion_ && shownVersion_ != 0) return;
  shownVersion_ = version == 0 ? 1 : version;
  show(prompts);
}

void ControlPrompt::show(const InputPrompts* prompts) {
  Image* image = cap.get();
  if (!image) return;
  const InputPrompts::Prompt* p = prompts ? prompts->promptFor(button) : nullptr;
  const bool onPad = prompts && prompts->device() == InputPrompts::Device::Gamepad;
  // Which field matters depends on the device: a button with a key but no pad control is hidden
  // while the gamepad is in use.
  const bool has = p && (onPad ? p->pad != Pad::None : !p->key.empty());
  image->gameObject().setActive(has);
  if (!has) return;
  const Look look = onPad ? padLook(p->pad) : keyLook(p->key);
  image->sprite = look.sprite;
  image->color = look.colour;
  image->cornerRadius = onPad ? 0.0f : 6.0f;
  if (auto* rt = image->gameObject().get<RectTransform>()) {
    const float h = rt->sizeDelta.y;
    // Width follows from the height set in the layout: pad glyphs are square, key caps widen with
    // their letters.
    rt->sizeDelta.x = onPad ? h : capWidthFor(look.letters, h);
  }
  if (Text* t = label.get()) {
    t->text = look.letters;
    t->color = look.ink;
  }
}

}  // namespace rf
