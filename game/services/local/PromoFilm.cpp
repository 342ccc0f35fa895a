/*
 * Builds and animates the promotional film: a car weaving through traffic past three road
 * settings. The constructor creates the whole scene once and lists the drifting items in moving_;
 * after that the owner calls show() with the elapsed time, which scrolls the items, steers the
 * car, repaints the scene when the road changes and updates countdown, progress bar and close
 * button. Positions of scrolling items follow from the elapsed time alone, while the car's lane is
 * eased from one call to the next through carY_ and lastSeconds_.
 */
#include "game/services/local/PromoFilm.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"

namespace rf {

namespace {

// Reference layout: 1280 x 720, y up, positions from the canvas centre.
RectTransform& place(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& o = w.create(name, &parent);
  auto& r = o.add<RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

Image& box(World& w, GameObject& parent, const char* name, Vec2 position, Vec2 size, Vec4 colour,
           float corner = 0.0f, const char* sprite = "") {
  auto& img = place(w, parent, name, {0.5f, 0.5f}, position, size).gameObject().add<Image>();
  img.color = colour;
  img.cornerRadius = corner;
  img.sprite = sprite;
  // Shapes take no pointers, so the face drawn on the close button does not take its clicks.
  img.raycastTarget = false;
  return img;
}

Text& label(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& value, float fontSize, Vec4 colour = Vec4(1.0f)) {
  auto& t = place(w, parent, name, anchor, position, size).gameObject().add<Text>();
  t.text = value;
  t.fontSize = fontSize;
  t.color = colour;
  return t;
}

// The position of a look in kLooks is the environment number paint() receives. Reordering the
// table would put the snowcaps (1) and lit windows (2) on the wrong roads.
struct Look {
  const char* caption;
  Vec4 skyTop, skyLow, ground, sun, skyline;
};

// One look per road, in the order the film drives through them.
constexpr Look kLooks[] = {
    {"DESERT CANYONS",
     {0.98f, 0.62f, 0.32f, 1},
     {1.0f, 0.84f, 0.55f, 1},
     {0.86f, 0.66f, 0.38f, 1},
     {1.0f, 0.95f, 0.7f, 1},
     {0.62f, 0.36f, 0.24f, 1}},
    {"SNOWY PASSES",
     {0.45f, 0.62f, 0.85f, 1},
     {0.82f, 0.9f, 0.98f, 1},
     {0.93f, 0.96f, 1.0f, 1},
     {1.0f, 1.0f, 0.95f, 1},
     {0.55f, 0.62f, 0.75f, 1}},
    {"CITY NIGHTS",
     {0.08f, 0.07f, 0.2f, 1},
     {0.3f, 0.18f, 0.42f, 1},
     {0.22f, 0.22f, 0.26f, 1},
     {0.95f, 0.95f, 0.85f, 1},
     {0.12f, 0.1f, 0.2f, 1}},
};

constexpr float kRoadY = -130.0f;  // centre line of the road band
constexpr float kLane = 50.0f;     // lane centres lie this far above and below it
constexpr float kCarX = -260.0f;
constexpr float kWidth = 1280.0f;

// The parts are children of one root, so moving the root moves the whole car. Their offsets scale
// with the length: the wheels sit at 60.8 either side for the player's 190 and at 54.4 for the
// others' 170.
GameObject& carShape(World& w, GameObject& parent, const char* name, Vec2 at, Vec4 paint, bool player) {
  GameObject& root = place(w, parent, name, {0.5f, 0.5f}, at, {180, 80}).gameObject();
  const float len = player ? 190.0f : 170.0f;
  box(w, root, "Shadow", {0, -34}, {len + 10, 16}, {0, 0, 0, 0.35f}, 8);
  box(w, root, "Body", {0, -6}, {len, 40}, paint, 14);
  // The scaling darkens the paint but also its alpha; adding 0.15 brings an opaque colour back to
  // 1.
  box(w, root, "Cabin", {-8, 26}, {len * 0.5f, 32}, paint * 0.85f + Vec4(0, 0, 0, 0.15f), 12);
  box(w, root, "Window", {-8, 26}, {len * 0.42f, 22}, {0.65f, 0.85f, 0.95f, 1}, 8);
  box(w, root, "Light", {len * 0.5f - 8, -2}, {12, 10}, {1.0f, 0.95f, 0.6f, 1}, 4);
  for (float x : {-len * 0.32f, len * 0.32f}) {
    box(w, root, "Wheel", {x, -28}, {38, 38}, {0.08f, 0.08f, 0.1f, 1}, 0, "round");
    box(w, root, "Hub", {x, -28}, {16, 16}, {0.7f, 0.7f, 0.75f, 1}, 0, "round");
  }
  if (player) box(w, root, "Stripe", {0, -4}, {len * 0.9f, 8}, {1, 1, 1, 0.9f}, 4);
  return root;
}

}  // namespace

// The road index is wrapped into 0..2 because it selects a look: 5 becomes 2, and -1 becomes 2 as
// well, where a plain remainder would stay negative.
PromoFilm::PromoFilm(World& w, GameObject& canvas, int firstRoad, std::function<void()> onClose)
    : firstRoad_(((firstRoad % 3) + 3) % 3) {
  auto& frame = place(w, canvas, "Film", {0.5f, 0.5f}, {0, 0}, {kWidth, 720});
  frame.anchorMin = {0, 0};
  frame.anchorMax = {1, 1};
  frame.sizeDelta = {0, 0};
  GameObject& f = frame.gameObject();
  auto& back = f.add<Image>();  // catches every pointer: the game behind takes none
  back.color = {0, 0, 0, 1};
  back.raycastTarget = true;

  skyTop = &box(w, f, "SkyTop", {0, 250}, {4000, 440}, kLooks[0].skyTop);
  skyLow = &box(w, f, "SkyLow", {0, 40}, {4000, 160}, kLooks[0].skyLow);
  sun = &box(w, f, "Sun", {360, 150}, {170, 170}, kLooks[0].sun, 0, "round");
  for (int i = 0; i < 10; ++i) {
    // Gives uneven heights from 60 to 139 that are the same in every film: 60, 113, 86 and so on.
    const float h = 60.0f + static_cast<float>((i * 53) % 80);
    // Half the height above y 10 puts every tower's foot at 10, the top edge of the ground (-250 +
    // 260).
    Image& b = box(w, f, "Skyline", {-700.0f + i * 160.0f, 10 + h * 0.5f}, {120, h}, kLooks[0].skyline, 6);
    skyline.push_back(&b);
    snowcaps.push_back(
        &box(w, b.gameObject(), "Snowcap", {0, h * 0.5f - 7}, {124, 16}, {1, 1, 1, 1}, 8).gameObject());
    GameObject& lit = place(w, b.gameObject(), "Windows", {0.5f, 0.5f}, {0, 0}, {120, h}).gameObject();
    // Rows stop short of the foot: a tower 60 high gets two, since 30 and 52 are below 60 but 74
    // is not.
    for (int row = 0; row * 22 + 30 < h; ++row)
      for (int col = 0; col < 3; ++col)
        if ((row * 7 + col * 3 + i) % 4 != 0)
          box(w, lit, "Window", {-34.0f + col * 34.0f, h * 0.5f - 20 - row * 22.0f}, {16, 10},
              {1.0f, 0.85f, 0.4f, 1});
    windows.push_back(&lit);
    // Ten towers 160 apart fill the span of 1600 exactly, so the gaps stay even when one wraps
    // round. The dashes (12 x 160 = 1920) and the traffic (3 x 520 = 1560) keep the same rule;
    // change count, spacing and span together.
    moving_.push_back({b.gameObject().get<RectTransform>(), 40.0f, 1600.0f, -700.0f + i * 160.0f});
  }
  ground = &box(w, f, "Ground", {0, -250}, {4000, 520}, kLooks[0].ground);
  box(w, f, "Road", {0, kRoadY}, {4000, 230}, {0.18f, 0.18f, 0.2f, 1});
  box(w, f, "EdgeTop", {0, kRoadY + 112}, {4000, 6}, {0.95f, 0.8f, 0.2f, 1});
  box(w, f, "EdgeLow", {0, kRoadY - 112}, {4000, 6}, {0.95f, 0.8f, 0.2f, 1});
  for (int i = 0; i < 12; ++i) {
    Image& dash = box(w, f, "Dash", {-800.0f + i * 160.0f, kRoadY}, {80, 8}, {1, 1, 1, 0.9f}, 3);
    // The dashes pass at 520, the traffic at 260 and the skyline at 40, so the player's car seems
    // to overtake and the towers look far off.
    moving_.push_back({dash.gameObject().get<RectTransform>(), 520.0f, 1920.0f, -800.0f + i * 160.0f});
  }
  const Vec4 traffic[] = {{0.2f, 0.45f, 0.85f, 1}, {0.25f, 0.7f, 0.35f, 1}, {0.95f, 0.75f, 0.15f, 1}};
  for (int i = 0; i < 3; ++i) {
    const float lane = i % 2 == 0 ? kRoadY + kLane : kRoadY - kLane;
    GameObject& c = carShape(w, f, "TrafficCar", {300.0f + i * 520.0f, lane}, traffic[i], false);
    // Taken before the push, the size is the index this car is about to get; freeLane() looks the
    // traffic up by it.
    traffic_.push_back(moving_.size());
    moving_.push_back({c.get<RectTransform>(), 260.0f, 1560.0f, 300.0f + i * 520.0f});
  }
  carY_ = kRoadY - kLane;
  car = carShape(w, f, "PromoCar", {kCarX, carY_}, {0.85f, 0.15f, 0.15f, 1}, true).get<RectTransform>();

  Text& title = label(w, f, "Title", {0.5f, 1.0f}, {0, -95}, {1100, 120}, "ROADFLICK", 104.0f);
  title.bold = true;
  label(w, f, "Tagline", {0.5f, 1.0f}, {0, -175}, {1100, 50}, "Weave through traffic. Beat the clock.", 34.0f,
        {1.0f, 0.9f, 0.45f, 1});
  caption = &label(w, f, "Caption", {0.5f, 0.0f}, {0, 60}, {900, 50}, kLooks[0].caption, 30.0f);
  caption->bold = true;

  auto& pill = box(w, f, "CountdownPill", {0, 0}, {250, 54}, {0, 0, 0, 0.6f}, 27);
  auto* pillRect = pill.gameObject().get<RectTransform>();
  pillRect->anchorMin = pillRect->anchorMax = {0, 1};
  pillRect->anchoredPosition = {150, -50};
  countdown = &label(w, pill.gameObject(), "Countdown", {0.5f, 0.5f}, {0, 0}, {240, 50}, "", 28.0f);
  countdown->bold = true;

  auto& track = box(w, f, "ProgressTrack", {0, 0}, {0, 8}, {1, 1, 1, 0.25f});
  auto* trackRect = track.gameObject().get<RectTransform>();
  trackRect->anchorMin = {0, 0};
  trackRect->anchorMax = {1, 0};
  trackRect->anchoredPosition = {0, 4};
  progress = &box(w, track.gameObject(), "Progress", {0, 0}, {0, 0}, {1.0f, 0.8f, 0.2f, 1});
  auto* progressRect = progress->gameObject().get<RectTransform>();
  progressRect->anchorMin = {0, 0};
  progressRect->anchorMax = {1, 1};
  // The bar always spans its track; only the fill amount changes as the film runs.
  progress->fill = Image::Fill::Horizontal;
  progress->setFillAmount(0.0f);

  // Escape, Backspace and a pad's back button press it once it shows.
  auto& close = place(w, f, "BackButton", {1, 1}, {-50, -50}, {64, 64}).gameObject();
  auto& closeImage = close.add<Image>();
  closeImage.color = {1, 1, 1, 0.85f};  // a light ring, seen on the night sky too
  closeImage.sprite = "round";
  box(w, close, "Face", {0, 0}, {56, 56}, {0.1f, 0.1f, 0.12f, 0.9f}, 0, "round");
  auto& button = close.add<Button>();
  button.onClick.push_back(std::move(onClose));
  label(w, close, "Cross", {0.5f, 0.5f}, {0, 2}, {64, 64}, "\u2715", 34.0f).bold = true;
  closeButton = &button;
  // Hidden until show() reaches closeAfter.
  close.setActive(false);
}

void PromoFilm::scroll(float seconds) {
  for (Moving& m : moving_) {
    // Leftwards and round again: each item re-enters at the right edge.
    float x = m.startX - m.speed * seconds;
    const float left = -m.span * 0.5f;
    // fmod keeps the sign of its first argument, so the span is added and the remainder taken
    // again. The first dash after 1 s: x = -800 - 520 = -1320, left = -960, the difference -360
    // becomes 1560, and x ends at 600.
    x = left + std::fmod(std::fmod(x - left, m.span) + m.span, m.span);
    if (RectTransform* r = m.rect.get()) r->anchoredPosition.x = x;
  }
  // The car changes to whichever lane the traffic beside it leaves free, and
  // rocks on its springs.
  const float x = kCarX + 40.0f * std::sin(seconds * 0.7f);
  // Limits the step when time jumps back or a frame takes long.
  const float dt = std::clamp(seconds - lastSeconds_, 0.0f, 0.25f);
  lastSeconds_ = seconds;
  // Needs the loop above to have run, as freeLane() reads the traffic's new positions. A step of
  // 0.1 s covers half the remaining way; from 0.2 s on the factor is capped at 1, so the car
  // cannot overshoot the lane.
  carY_ += (freeLane(x) - carY_) * std::min(1.0f, dt * 5.0f);
  // The rocking goes only into the drawn position, so it does not build up in carY_ or sway the
  // choice of lane.
  if (RectTransform* r = car.get()) r->anchoredPosition = {x, carY_ + 2.0f * std::sin(seconds * 17.0f)};
}

float PromoFilm::freeLane(float carX) const {
  bool upperTaken = false, lowerTaken = false;
  for (size_t i : traffic_) {
    const RectTransform* r = moving_[i].rect.get();
    if (!r) continue;
    const float ahead = r->anchoredPosition.x - carX;
    // Only traffic from 200 behind the car to 300 ahead of it counts as blocking a lane.
    if (ahead < -200.0f || ahead > 300.0f) continue;
    (r->anchoredPosition.y > kRoadY ? upperTaken : lowerTaken) = true;
  }
  // With both lanes free or both taken there is nothing to gain, so the car keeps to the side of
  // the centre line it is on.
  if (upperTaken == lowerTaken) return carY_ > kRoadY ? kRoadY + kLane : kRoadY - kLane;
  return upperTaken ? kRoadY - kLane : kRoadY + kLane;
}

// The argument indexes kLooks unchecked, so it must be 0..2; show() ensures this with its
// remainder. Nothing is touched while the road stays the same.
void PromoFilm::paint(int environment) {
  if (environment == painted_) return;
  painted_ = environment;
  const Look& look = kLooks[environment];
  skyTop->color = look.skyTop;
  skyLow->color = look.skyLow;
  ground->color = look.ground;
  sun->color = look.sun;
  for (auto& b : skyline) b->color = look.skyline;
  for (auto& o : snowcaps) o->setActive(environment == 1);
  for (auto& o : windows) o->setActive(environment == 2);
  caption->text = look.caption;
}

void PromoFilm::show(float seconds, float length, float closeAfter) {
  scroll(seconds);
  // A film without length counts as finished at once, which also avoids dividing by zero.
  const float share = length > 0.0f ? std::min(seconds / length, 1.0f) : 1.0f;
  // Each road gets a third of the film: starting at road 1, a 15-second film shows 1, then 2 from
  // about 5 s and 0 from about 10 s. The cap at 2 matters at the end, where a share of 1 gives 3
  // and would wrap back to the first road.
  paint((firstRoad_ + std::min(2, static_cast<int>(share * 3.0f))) % 3);
  progress->setFillAmount(share);
  // Rounded up, so the reward text appears only once the full length has passed: at 14.2 s of 15
  // it still says 1 s.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, length - seconds)));
  countdown->text = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned!";
  GameObject& close = closeButton->gameObject();
  if (seconds >= closeAfter && !close.activeSelf()) close.setActive(true);
}

}  // namespace rf
