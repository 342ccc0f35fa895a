/*
 * Builds the short-lived HUD pop-ups for a coin, a lost heart and a near miss. All three start
 * from one shared root that brings the motion and the removal, then add their own picture and
 * words around its centre. The roots are created without a parent, so placing them in the UI is
 * left to the caller.
 */
#include <string>

#include "content/pickups/Pickups.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Ui.hpp"
#include "game/misc/FlyInMotion.hpp"
#include "game/misc/autodestroy.hpp"

namespace rf {

namespace {

RectTransform& rectOf(GameObject& o, Vec2 size, Vec2 anchor = {0.5f, 0.5f}, Vec2 at = {0.0f, 0.0f}) {
  auto& r = o.add<RectTransform>();
  // Both anchors share one point, so the rect does not stretch with its parent and `sizeDelta` is
  // its actual size.
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = at;
  r.sizeDelta = size;
  return r;
}

// The fly-in root: a rect that drifts up, fades and removes itself.
GameObject& flyInRoot(World& w, std::string name, Vec2 size) {
  GameObject& root = w.create(std::move(name));
  rectOf(root, size);
  // The fade and the removal share one time. With a shorter removal the pop-up would vanish
  // mid-fade; with a longer one it would linger unseen.
  root.add<FlyInMotion>().fadeTime = kFlyInLife;
  root.add<autodestroy>().disabletime = kFlyInLife;
  return root;
}

Image& icon(World& w, GameObject& parent, const char* sprite, Vec4 colour, Vec2 size, Vec2 at) {
  GameObject& o = w.create(std::string("Icon_") + sprite, &parent);
  rectOf(o, size, {0.5f, 0.5f}, at);
  auto& img = o.add<Image>();
  img.sprite = sprite;
  img.color = colour;
  img.raycastTarget = false;  // never blocks a HUD button
  return img;
}

Text& label(World& w, GameObject& parent, std::string value, float size, Vec4 colour, Vec2 box, Vec2 at) {
  GameObject& o = w.create("Label", &parent);
  rectOf(o, box, {0.5f, 0.5f}, at);
  auto& t = o.add<Text>();
  t.text = std::move(value);
  t.fontSize = size;
  t.color = colour;
  t.bold = true;
  return t;
}

}  // namespace

GameObject& makeCoinFlyIn(World& w) {
  GameObject& root = flyInRoot(w, "CoinFlyIn", {140.0f, 60.0f});
  // Offsets are from the root's middle: the icon covers -66 to -14 and the label's box -10 to 70,
  // inside the 140 width.
  icon(w, root, "coin", {1.0f, 0.8f, 0.15f, 1.0f}, {52.0f, 52.0f}, {-40.0f, 0.0f});
  // The amount is fixed text, so it does not follow a change to the coin's worth.
  label(w, root, "+50", 32.0f, {1.0f, 0.88f, 0.3f, 1.0f}, {80.0f, 50.0f}, {30.0f, 0.0f});
  return root;
}

GameObject& makeHealthFlyIn(World& w) {
  GameObject& root = flyInRoot(w, "HealthFlyIn", {130.0f, 64.0f});
  icon(w, root, "heart", {0.9f, 0.15f, 0.15f, 1.0f}, {56.0f, 56.0f}, {-34.0f, 0.0f});
  label(w, root, "-1", 36.0f, {1.0f, 0.35f, 0.3f, 1.0f}, {60.0f, 50.0f}, {32.0f, 0.0f});
  return root;
}

GameObject& makeNearMissFlyIn(World& w) {
  GameObject& root = flyInRoot(w, "NearMissFlyIn", {220.0f, 56.0f});
  // The plate is drawn by the root itself, and its label's box leaves a margin of 5 at the sides
  // and 3 above and below.
  auto& plate = root.add<Image>();
  plate.color = {0.12f, 0.55f, 0.22f, 0.9f};
  plate.cornerRadius = 14.0f;
  plate.raycastTarget = false;
  label(w, root, "NEAR MISS!", 28.0f, Vec4(1.0f), {210.0f, 50.0f}, Vec2(0.0f));
  return root;
}

}  // namespace rf
