/*
 * Builds key-cap badges on the buttons that a key or gamepad control can press. Once the prompts
 * service exists, the canvas is walked a single time, the matching buttons are gathered, and each
 * gets a small tree of badge, cap and letters. A ControlPrompt on the badge is given the button's
 * name and pointers to the cap image and its text.
 */
#include "game/frontend/PromptBadges.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/InputPrompts.hpp"
#include "game/frontend/ControlPrompt.hpp"

namespace rf {

namespace {

constexpr std::string_view kPrompted[] = {"LeftButton",  "RightButton", "BrakeButton", "HornButton",
                                          "PauseButton", "BackButton",  "QuitButton"};

bool prompted(const GameObject& o) {
  // Both tests count: an object with a listed name but no Button gets no badge.
  return o.get<Button>() &&
         std::find(std::begin(kPrompted), std::end(kPrompted), o.name()) != std::end(kPrompted);
}

RectTransform& placed(GameObject& o, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  auto& r = o.add<RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

void addBadge(World& w, GameObject& button) {
  const auto* rt = button.get<RectTransform>();
  // The size follows the button's height within limits: 80 high gives 36, 40 gives 18 raised to
  // 26, and 100 gives 45 cut to 40. A button without a RectTransform gets 32.
  const float h = std::clamp(rt ? rt->sizeDelta.y * 0.45f : 32.0f, 26.0f, 40.0f);
  // A tag on the corner: mostly on the button, a little over its edge. A key
  // cap that widens grows into the button.
  GameObject& badge = w.create("Prompt", &button);
  placed(badge, {0, 1}, {0.5f, 0.5f}, {h * 0.3f, -h * 0.3f}, {0, 0});
  GameObject& capObject = w.create("Cap", &badge);
  // The quarter pivot and the quarter shift cancel out at width h, so the cap starts centred on
  // the badge. When it widens, three quarters of the growth goes right, into the button.
  placed(capObject, {0.5f, 0.5f}, {0.25f, 0.5f}, {-h * 0.25f, 0}, {h, h});
  Image& cap = capObject.add<Image>();
  cap.raycastTarget = false;
  GameObject& lettersObject = w.create("Letters", &capObject);
  auto& fill = lettersObject.add<RectTransform>();
  fill.anchorMin = {0, 0};
  fill.anchorMax = {1, 1};
  fill.sizeDelta = {0, 0};
  Text& letters = lettersObject.add<Text>();
  letters.fontSize = h * 0.55f;
  letters.bold = true;
  letters.outline = false;
  letters.clip = true;
  auto& prompt = badge.add<ControlPrompt>();
  prompt.button = button.name();
  prompt.cap = &cap;
  prompt.label = &letters;
  // The cap starts hidden, but the ControlPrompt sits on its parent, which stays active.
  capObject.setActive(false);
}

void collect(GameObject& o, std::vector<GameObject*>& out) {
  if (prompted(o)) out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
}

}  // namespace

void PromptBadges::onAfterUpdate() {
  // Until the service exists added_ stays false, so the next update tries again.
  if (added_ || !world().service<InputPrompts>()) return;
  added_ = true;
  std::vector<GameObject*> buttons;
  collect(gameObject(), buttons);  // first, so the badges are not walked themselves
  for (GameObject* b : buttons) addBadge(world(), *b);
}

}  // namespace rf
