/*
 * Draws the privacy question and passes the player's answer on. open() keeps the owner and the
 * callback, then builds a modal canvas on the dialog's own object: a dimmed backdrop, a card with
 * text and two buttons. Both buttons end in answer(), which has the owner store the choice,
 * destroys the object and then hands the callback the storing error, empty when there was none.
 * open() has to come first, since answer() works with what it kept.
 */
#include "game/services/local/ConsentDialog.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"
#include "game/services/local/LocalConsent.hpp"

namespace rf {

namespace {

RectTransform& rect(World& w, GameObject& parent, const char* name, Vec2 position, Vec2 size) {
  auto& r = w.create(name, &parent).add<RectTransform>();
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

Text& words(World& w, GameObject& parent, const char* name, Vec2 position, Vec2 size,
            const std::string& value, float fontSize) {
  auto& t = rect(w, parent, name, position, size).gameObject().add<Text>();
  t.text = value;
  t.fontSize = fontSize;
  return t;
}

void answerButton(World& w, GameObject& card, const char* name, float x, Vec4 colour, const char* label,
                  std::function<void()> onClick) {
  GameObject& o = rect(w, card, name, {x, -150}, {300, 76}).gameObject();
  auto& face = o.add<Image>();
  face.color = colour;
  face.cornerRadius = 16.0f;
  o.add<Button>().onClick.push_back(std::move(onClick));
  words(w, o, "Label", {0, 0}, {300, 76}, label, 30.0f).bold = true;
}

}  // namespace

void ConsentDialog::open(LocalConsent& owner, bool current, ConsentCallback onClosed) {
  owner_ = &owner;
  onClosed_ = std::move(onClosed);
  World& w = world();
  GameObject& root = gameObject();
  auto& canvas = root.add<Canvas>();
  // Leaves a margin of 20 on each side of the 820 x 440 card.
  canvas.keepOnScreen = {860.0f, 480.0f};  // the card
  canvas.sortOrder = kSortOrder;
  canvas.modal = true;
  // Zero size between opposite corner anchors stretches the backdrop over the whole canvas, so it
  // also catches pointers beside the card.
  auto& dim = rect(w, root, "Dim", {0, 0}, {0, 0});
  dim.anchorMin = {0, 0};
  dim.anchorMax = {1, 1};
  auto& shade = dim.gameObject().add<Image>();
  shade.color = {0, 0, 0, 0.7f};
  shade.raycastTarget = true;
  GameObject& card = rect(w, dim.gameObject(), "Card", {0, 0}, {820, 440}).gameObject();
  auto& back = card.add<Image>();
  back.color = {0.08f, 0.09f, 0.13f, 0.97f};
  back.cornerRadius = 24.0f;
  words(w, card, "Title", {0, 165}, {760, 60}, "Your privacy", 42.0f).bold = true;
  words(w, card, "Body", {0, 30}, {760, 200},
        "Reward videos in Roadflick are the game's own trailers, and nothing\n"
        "about your play ever leaves this computer.\n\n"
        "May the videos be picked from the roads you drive?\n"
        "You can change your answer later.",
        25.0f);
  // A refusal and a missing answer both arrive here as false, so only an allowed choice can be
  // named.
  const std::string now = current ? "Now: allowed" : "";
  if (!now.empty())
    words(w, card, "Current", {0, -85}, {760, 30}, now, 22.0f).color = {0.7f, 0.75f, 0.85f, 1};
  answerButton(w, card, "ConsentAllowButton", -170, {0.2f, 0.6f, 0.3f, 1}, "ALLOW", [this] { answer(true); });
  answerButton(w, card, "ConsentDeclineButton", 170, {0.3f, 0.36f, 0.48f, 1}, "DON'T ALLOW",
               [this] { answer(false); });
}

void ConsentDialog::answer(bool personalised) {
  // The first answer wins: another click neither stores a second choice nor reports twice.
  if (closed_) return;
  closed_ = true;
  std::string error;
  if (LocalConsent* owner = owner_.get()) error = owner->choose(personalised);
  world().destroy(gameObject());
  // The callback is taken out of the member before it runs, so it cannot run a second time.
  if (onClosed_) std::exchange(onClosed_, nullptr)(error);
}

}  // namespace rf
