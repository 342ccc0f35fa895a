/*
 * Builds the race's screen and stores its widgets in the manager and the driving controller, which
 * update them during play. The driving HUD hangs under one panel that starts hidden; the clock,
 * fuel gauge and best distance hang on the root, so they can show without it. Held buttons call
 * the controller, pause and skip call the manager. Order matters: the gauges must exist before the
 * warnings that read them, and the clock must already be in the manager's timerobject.
 */
#include "content/race/RaceHud.hpp"

#include "content/race/HudPalette.hpp"
#include "content/race/UiKit.hpp"
#include "game/misc/levelModesOnly.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/race/HudWarnings.hpp"
#include "game/race/Nib_Timer.hpp"

namespace rf {

namespace {

using ui::Place;

// A dark rounded box with an icon on the left and a value text.
Text& counter(World& w, GameObject& parent, const char* name, Place at, const char* sprite, Vec4 iconColour,
              const char* value) {
  // Sizes follow from the box. At 230 x 56 the icon is 42 square, the value is 164 wide and its
  // text is 30.8 high.
  Image& box = ui::image(w, parent, name, at, ui::kDark);
  ui::image(w, box.gameObject(), "Icon", {{0, 0.5f}, {0, 0.5f}, {10, 0}, {at.size.y - 14, at.size.y - 14}},
            iconColour, sprite, 0.0f);
  return ui::text(w, box.gameObject(), "Value",
                  {{1, 0.5f}, {1, 0.5f}, {-12, 0}, {at.size.x - at.size.y - 10, at.size.y}}, value,
                  at.size.y * 0.55f, Text::Align::Right);
}

// How a bar looks: its fill colour and label; in the colour-blind-safe look
// also an icon before the label and a pattern over the fill.
struct BarLook {
  Vec4 fill;
  const char* label = nullptr;
  const char* icon = nullptr;
  const char* pattern = nullptr;
};

// A bar: dark track with a horizontally filled image.
Image& bar(World& w, GameObject& parent, const char* name, Place at, const BarLook& look) {
  // A corner radius of half the height gives the track round ends.
  Image& track = ui::image(w, parent, name, at, ui::kDark, "", at.size.y / 2);
  const float iconSize = look.icon ? at.size.y - 12 : 0.0f;
  if (look.icon)
    ui::image(w, track.gameObject(), "Icon", {{0, 0.5f}, {0, 0.5f}, {10, 0}, {iconSize, iconSize}}, look.fill,
              look.icon, 0.0f);
  // The label's box ends 120 from the track's left edge with or without an icon. In a bar 40 high
  // the icon is 28 wide, so the label starts at 44 and is 76 wide; without an icon it starts at 14
  // and is 106 wide.
  const float labelAt = 14 + (look.icon ? iconSize + 2 : 0.0f);
  if (look.label)
    ui::text(w, track.gameObject(), "Label", {{0, 0.5f}, {0, 0.5f}, {labelAt, 0}, {120 - labelAt, at.size.y}},
             look.label, at.size.y * (look.icon ? 0.45f : 0.5f), Text::Align::Left)
        .clip = true;
  // With a label the fill starts where the label's box ends and stops 10 short of the right edge.
  // For a 250 wide bar it is 120 wide and centred at +55, so it runs from 120 to 240. Without a
  // label it keeps a margin of 6 on both sides. Changing the 120 above means changing 55 and 130
  // here as well.
  const Place fillAt{{0.5f, 0.5f},
                     {0.5f, 0.5f},
                     {look.label ? 55.0f : 0.0f, 0},
                     {at.size.x - (look.label ? 130.0f : 12.0f), at.size.y - 12}};
  Image& fill = ui::image(w, track.gameObject(), "Fill", fillAt, look.fill, "", (at.size.y - 12) / 2);
  fill.fill = Image::Fill::Horizontal;
  if (look.pattern) {
    // The pattern takes the same rectangle and fill mode as the fill, so equal fill amounts cut
    // both at the same place. It is a separate image, hence the component that holds the pair.
    Image& over = ui::image(w, track.gameObject(), "Pattern", fillAt, {0, 0, 0, 0.4f}, look.pattern, 0.0f);
    over.fill = Image::Fill::Horizontal;
    auto& keep = over.gameObject().add<FillPattern>();
    keep.source = &fill;
    keep.pattern = &over;
  }
  // The caller gets the fill, not the track: its fill amount is what shows the value.
  return fill;
}

// The blinking alarm beside a gauge or the clock (colour-blind-safe look only).
GameObject* alarm(World& w, GameObject& beside, const HudPalette& palette) {
  // Returns null in the normal look, so whoever keeps the result must accept an empty reference.
  if (!palette.colourSafe) return nullptr;
  Image& icon = ui::image(w, beside, "LowAlarm", {{1, 0.5f}, {0, 0.5f}, {10, 0}, {44, 44}}, palette.warning,
                          "warning", 0.0f);
  // Starts hidden; the object is returned so that the warnings can switch it.
  icon.gameObject().setActive(false);
  return &icon.gameObject();
}

// A HUD button that acts while held: press and release go to the controller.
void holdButton(World& w, GameObject& parent, const char* name, Place at, Vec4 colour, const char* label,
                void (PlayerMove::*down)(), void (PlayerMove::*up)(), PlayerMove& move) {
  Button& b = ui::button(w, parent, name, at, colour, label, nullptr, 40.0f);
  // The callbacks keep a Ref and test it on each call, so a press or release that comes after the
  // controller is gone does nothing.
  Ref<PlayerMove> target(move);
  b.onPress.push_back([target, down] {
    if (target) (target.get()->*down)();
  });
  b.onRelease.push_back([target, up] {
    if (target) (target.get()->*up)();
  });
}

// Fills the manager's and the controller's widget fields as it goes. The panel must still be
// switched off by the caller; only the magnet and nitro bars are hidden here.
void buildDrivingHud(World& w, GameObject& panel, GameManagerGP& gm, PlayerMove& move,
                     const HudPalette& palette) {
  const bool safe = palette.colourSafe;
  // The fly-ins are placed at fixed anchored positions inside their containers
  // (coins and near misses at (-560, -275), crashes at (465, -325)); each container
  // is shifted so that spot lies just below the counter the fly-in belongs to.
  const struct {
    const char* tag;
    Vec2 shift;
  } containers[] = {
      {"coinscontainer", {160, 425}}, {"cashcontainer", {960, 405}}, {"healthcontainer", {-865, 405}}};
  for (const auto& c : containers) {
    GameObject& container = ui::stretched(w, panel, std::string(c.tag) + "FlyIns");
    container.setTag(c.tag);
    // The shift adds to the fly-in's own position: coins at (-560, -275) moved by (160, 425) come
    // out at (-400, 150), crashes at (465, -325) moved by (-865, 405) at (-400, 80). If a fly-in's
    // fixed position changes, its shift must change with it.
    container.get<RectTransform>()->anchoredPosition = c.shift;
  }
  gm.coinshow = counter(w, panel, "Coins", {{0, 1}, {0, 1}, {20, -20}, {230, 56}}, "coin", palette.coin, "0");
  gm.reviveText =
      counter(w, panel, "Lives", {{0, 1}, {0, 1}, {20, -86}, {230, 56}}, "heart", ui::kRed, "4 of 4");
  // No label, icon or pattern is given, so the fill takes nearly the whole 230 x 30 bar: 218 x 18.
  gm.healthbar = bar(w, panel, "HealthBar", {{0, 1}, {0, 1}, {20, -152}, {230, 30}}, {palette.health});

  // Both button callbacks below capture this Ref and test it, as the held buttons do with the
  // controller.
  Ref<GameManagerGP> manager(gm);
  ui::button(
      w, panel, "PauseButton", {{1, 1}, {1, 1}, {-20, -20}, {84, 84}}, ui::kDark, "II",
      [manager] {
        if (manager) manager->Gameplay_Buttons("pause");
      },
      38.0f);
  ui::button(
      w, panel, "SkipButton", {{1, 1}, {1, 1}, {-20, -112}, {84, 84}}, ui::kDark, "SKIP",
      [manager] {
        if (manager) manager->skiplevelgameplaybutton();
      },
      22.0f)
      .gameObject()
      .add<levelModesOnly>();
  Image& distance = ui::image(w, panel, "Distance", {{1, 1}, {1, 1}, {-120, -20}, {240, 56}}, ui::kDark);
  move.distanceText = ui::fillText(w, distance.gameObject(), "Value", "00.00Km", 34.0f);
  Image& near = ui::image(w, panel, "NearMiss", {{1, 1}, {1, 1}, {-120, -86}, {240, 56}}, ui::kDark);
  ui::text(w, near.gameObject(), "Label", {{0, 0.5f}, {0, 0.5f}, {12, 0}, {110, 50}}, "NEAR MISS", 18.0f,
           Text::Align::Left, ui::kGold);
  move.closeCallsText = ui::text(w, near.gameObject(), "Value", {{1, 0.5f}, {1, 0.5f}, {-12, 0}, {110, 50}},
                                 "0", 30.0f, Text::Align::Right);

  move.speedText = ui::text(w, panel, "Speed", {{0.5f, 0}, {0.5f, 0}, {0, 24}, {320, 80}}, "00 Km/h", 56.0f);
  move.speedText->bold = true;

  holdButton(w, panel, "LeftButton", {{0, 0}, {0, 0}, {30, 30}, {170, 170}}, {0.15f, 0.15f, 0.2f, 0.7f}, "◀",
             &PlayerMove::LeftButton_Down, &PlayerMove::LeftButton_Up, move);
  holdButton(w, panel, "RightButton", {{0, 0}, {0, 0}, {220, 30}, {170, 170}}, {0.15f, 0.15f, 0.2f, 0.7f},
             "▶", &PlayerMove::RightButton_Down, &PlayerMove::RightButton_Up, move);
  holdButton(w, panel, "BrakeButton", {{1, 0}, {1, 0}, {-30, 30}, {170, 170}}, {0.75f, 0.15f, 0.12f, 0.8f},
             "BRAKE", &PlayerMove::BrakeDown, &PlayerMove::BrakeUp, move);
  holdButton(w, panel, "HornButton", {{1, 0}, {1, 0}, {-220, 40}, {140, 140}}, {0.9f, 0.65f, 0.1f, 0.8f},
             "HORN", &PlayerMove::HornPressed, &PlayerMove::HornReleased, move);

  // A fully transparent holder around the bar. The manager gets both: the holder to show or hide
  // the whole display, and the fill inside it to set the amount.
  Image& magnet = ui::image(w, panel, "MagnetBar", {{0, 0.5f}, {0, 0.5f}, {20, 60}, {250, 40}}, Vec4(0.0f));
  gm.MagnetBar = &magnet.gameObject();
  gm.magnetbarstatus =
      bar(w, magnet.gameObject(), "Bar", ui::Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {250, 40}},
          {palette.magnet, "MAGNET", safe ? "magnet" : nullptr, safe ? "dots" : nullptr});
  magnet.gameObject().setActive(false);
  Image& nitro = ui::image(w, panel, "NosBar", {{0, 0.5f}, {0, 0.5f}, {20, 10}, {250, 40}}, Vec4(0.0f));
  gm.NosBar = &nitro.gameObject();
  gm.Nosbarstatus =
      bar(w, nitro.gameObject(), "Bar", ui::Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {250, 40}},
          {palette.nitro, "NITRO", safe ? "nitro" : nullptr, safe ? "stripes" : nullptr});
  // Must come after Nosbarstatus is set, or the controller would get an empty reference.
  move.boostImage = gm.Nosbarstatus;  // one image: the bar empties as the boost is spent
  nitro.gameObject().setActive(false);
}

// Above the HUD and shown from the setup on: the clock, the fuel gauge, the record.
void buildGoalDisplays(World& w, GameObject& root, GameManagerGP& gm, const HudPalette& palette) {
  // The fuel gauge and the best distance hang from the same spot at the top centre as the clock,
  // so they would overlap if shown together. Both therefore start hidden.
  Image& fuel = ui::image(w, root, "Fuel", {{0.5f, 1}, {0.5f, 1}, {0, -16}, {360, 50}}, Vec4(0.0f));
  gm.fuelobject = &fuel.gameObject();
  gm.fuelslider = bar(w, fuel.gameObject(), "Gauge", ui::Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 50}},
                      {palette.fuel, "FUEL", palette.colourSafe ? "fuel" : nullptr});

  Image& best = ui::image(w, root, "BestDistance", {{0.5f, 1}, {0.5f, 1}, {0, -16}, {300, 60}}, ui::kDark);
  gm.freeModeBestDistance = &best.gameObject();
  ui::text(w, best.gameObject(), "Label", {{0, 0.5f}, {0, 0.5f}, {14, 0}, {100, 50}}, "BEST", 22.0f,
           Text::Align::Left, ui::kGold);
  gm.bestDistance = ui::text(w, best.gameObject(), "Value", {{1, 0.5f}, {1, 0.5f}, {-14, 0}, {170, 50}}, "0",
                             34.0f, Text::Align::Right);
  gm.fuelobject->setActive(false);
  gm.freeModeBestDistance->setActive(false);
}

// Low fuel and low time, on the HUD's root: no object of its own.
void buildWarnings(World& w, GameObject& root, GameManagerGP& gm, const HudPalette& palette) {
  // Needs buildGoalDisplays to have run, since it copies the fuel fill and looks up the gauge from
  // the manager.
  auto& warnings = root.add<HudWarnings>();
  warnings.warningColour = palette.warning;
  warnings.fuelColour = palette.fuel;
  warnings.fuelFill = gm.fuelslider;
  if (GameObject* gauge = gm.fuelobject.get())
    warnings.fuelAlarm = ObjRef(alarm(w, *gauge->child(0), palette));
  // Without a clock in the manager, the clock's text and alarm stay unset and only the fuel part
  // is wired.
  if (GameObject* clock = gm.timerobject.get()) {
    if (auto* countdown = clock->get<Nib_Timer>()) warnings.clockText = countdown->timer;
    warnings.clockAlarm = ObjRef(alarm(w, *clock, palette));
  }
}

}  // namespace

GameObject& buildRaceCanvas(World& w) {
  GameObject& canvasObject = w.create("RaceCanvas");
  // The driving buttons and the widest page keep to the screen at any UI scale.
  canvasObject.add<Canvas>().keepOnScreen = {1140.0f, 620.0f};
  return ui::stretched(w, canvasObject, "HUD");
}

// Returns the clock's object without storing it or hiding it; the caller has to pass it on to the
// manager before buildRaceHud runs.
GameObject& buildRaceClock(World& w, GameObject& root, const std::vector<float>& levelTime) {
  Image& clock = ui::image(w, root, "Timer", {{0.5f, 1}, {0.5f, 1}, {0, -16}, {200, 64}}, ui::kDark);
  auto& countdown = clock.gameObject().add<Nib_Timer>();
  countdown.timer = ui::fillText(w, clock.gameObject(), "Value", "0:00", 44.0f);
  countdown.timer->bold = true;
  countdown.LevelTime = levelTime;
  return clock.gameObject();
}

// Siblings built later lie above earlier ones, so the order here is also the stacking: driving
// panel, then gauges, then pages on top of both.
void buildRaceHud(World& w, GameObject& root, GameManagerGP& gm, PlayerMove& move) {
  GameObject& panel = ui::stretched(w, root, "Gameplay_panel");
  gm.Gameplay_panel = &panel;
  const HudPalette palette = hudPalette(w);
  buildDrivingHud(w, panel, gm, move, palette);
  // Switched off only once its contents are built; the goal displays are outside it and are not
  // affected.
  panel.setActive(false);
  buildGoalDisplays(w, root, gm, palette);
  buildWarnings(w, root, gm, palette);

  // The bend sliders only carry values to the bending effect; nobody drags them.
  GameObject& bends = w.create("BendSliders", &root);
  gm.horizxontalslider = w.create("Horizontal", &bends).add<Slider>();
  gm.verticalslider = w.create("Vertical", &bends).add<Slider>();
  gm.horizxontalslider->interactable = gm.verticalslider->interactable = false;

  buildRacePages(w, root, gm);
}

}  // namespace rf
