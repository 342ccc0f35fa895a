// The settings page: music and sound volumes (applied or cancelled), the
// desktop display settings and the comfort rows (applied at once), and the ways
// to the controls page and the privacy choice.
#include <string>

#include "content/menu/LaterKit.hpp"
#include "content/menu/MenuKit.hpp"
#include "content/menu/MenuPages.hpp"
#include "content/menu/SettingsParts.hpp"
#include "game/frontend/AccessSettings.hpp"
#include "game/frontend/DisplaySettings.hpp"
#include "game/frontend/Volumecontroller.hpp"

namespace rf {

namespace {

using ui::Place;
// The card is 1080 wide and measured from its middle, so 270 either way is the centre line of its
// left and right halves.
constexpr float kLeft = -270.0f, kRight = 270.0f;
constexpr float kSliderStep = 0.1f;

// Both leading pairs are the middle, so `pos` runs from the parent's centre to the item's own
// centre, with y growing upwards.
Place at(Vec2 pos, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, pos, size}; }

// `name` is both the object's name and the words shown. The text is left-aligned in a box 480
// wide, so it starts 240 left of `x`: the left headers pass -280 and start at -520, in line with
// the choice rows' labels below them.
void header(World& w, GameObject& card, const char* name, float x, float y) {
  ui::text(w, card, name, at({x, y}, {480, 36}), name, 26.0f, Text::Align::Left, ui::kGold).bold = true;
}

// A slider with - and + buttons beside it, so keys and gamepads move it too.
Slider& volumeRow(World& w, GameObject& card, const std::string& name, const char* label, float y) {
  // With kLeft at -270 the row runs label -510 to -370, minus button -340 to -290, slider -268 to
  // -92 and plus button -70 to -20. It has to end before 20, where the right column's labels
  // begin.
  ui::text(w, card, name + "Label", at({kLeft - 170, y}, {140, 40}), label, 26.0f, Text::Align::Left);
  GameObject& o = ui::rect(w, card, name, at({kLeft + 90, y}, {176, 28}));
  Slider& s = o.add<Slider>();
  // The button handlers outlive this call, so they keep a Ref and test it on each press instead of
  // holding the local reference.
  const Ref<Slider> ref(s);
  // Binds a signed step into a press handler. The value is read at the press, not when the row is
  // built, so steps add to wherever a drag left the slider: from 0.45, plus asks for 0.55. No
  // limit is applied here.
  auto nudge = [ref](float d) {
    return [ref, d] {
      if (ref) ref->setValue(ref->value() + d);
    };
  };
  ui::button(w, card, name + "Down", at({kLeft - 45, y}, {50, 50}), menukit::kGrey, "-", nudge(-kSliderStep),
             32.0f);
  ui::button(w, card, name + "Up", at({kLeft + 225, y}, {50, 50}), menukit::kGrey, "+", nudge(kSliderStep),
             32.0f);
  return s;
}

void buildVolumes(World& w, GameObject& parent, GameObject& card) {
  header(w, card, "SOUND", kLeft - 10, 200);
  // Always active, so the mixers get their levels when the menu opens.
  auto& volumes = w.create("Volumecontroller", &parent).add<Volumecontroller>();
  // Both sliders must exist before the controller is given them and before the listeners below are
  // attached.
  Slider& music = volumeRow(w, card, "Musicslider", "MUSIC", 140);
  Slider& sound = volumeRow(w, card, "soundslider", "SOUNDS", 84);
  volumes.Musicslider = &music;
  volumes.soundslider = &sound;
  const Ref<Volumecontroller> v(volumes);
  // A change of either slider goes straight to the controller, so the level follows the slider
  // before APPLY or CANCEL is pressed.
  music.onValueChanged.push_back([v](float x) {
    if (v) v->MusicVolume(x);
  });
  sound.onValueChanged.push_back([v](float x) {
    if (v) v->SoundVolume(x);
  });
}

// A row: its label, and a button showing the value that moves it on. `x` is
// the centre of its column.
Text& choiceRow(World& w, GameObject& card, const std::string& name, const char* label, float x, float y,
                std::function<void()> next) {
  // The label spans x - 250 to x + 10 and the button x + 30 to x + 250. Clipping keeps a long
  // label from running across the gap of 20 into the button.
  ui::text(w, card, name + "Label", at({x - 120, y}, {260, 40}), label, 24.0f, Text::Align::Left).clip = true;
  Button& b =
      ui::button(w, card, name, at({x + 140, y}, {220, 48}), menukit::kTile, "", std::move(next), 24.0f);
  // The button has no caption of its own. This text fills it instead and is returned, so that the
  // caller can give it to the component that owns the setting; it is blank until written to.
  Text& value = ui::fillText(w, b.gameObject(), "Value", "", 24.0f);
  value.bold = true;
  value.clip = true;
  return value;
}

// Makes a press handler from a component and one of its methods that takes and returns nothing:
// `calling(d, &DisplaySettings::nextVsync)` gives a handler that runs `d.nextVsync()`, or does
// nothing once the Ref tests false.
template <typename T>
std::function<void()> calling(T& target, void (T::*fn)()) {
  return [r = Ref<T>(target), fn] {
    if (r) ((*r).*fn)();
  };
}

// The component sits on the card and receives each row's value text as the row is made. Rows go
// down in steps of 56, from 140 to -84, so a new one needs the same step and room above the
// buttons at -140.
void buildDisplay(World& w, GameObject& card) {
  header(w, card, "DISPLAY", kRight - 10, 200);
  auto& d = card.add<DisplaySettings>();
  d.windowModeText =
      &choiceRow(w, card, "WindowMode", "WINDOW", kRight, 140, calling(d, &DisplaySettings::nextWindowMode));
  d.vsyncText = &choiceRow(w, card, "Vsync", "VSYNC", kRight, 84, calling(d, &DisplaySettings::nextVsync));
  d.frameCapText =
      &choiceRow(w, card, "FrameCap", "FRAME CAP", kRight, 28, calling(d, &DisplaySettings::nextFrameCap));
  d.qualityText =
      &choiceRow(w, card, "Quality", "TEXTURES", kRight, -28, calling(d, &DisplaySettings::nextQuality));
  // This setting moves both ways, so it is laid out by hand rather than with choiceRow. Its two
  // buttons and value cover 300 to 520, the same width as the single buttons above.
  ui::text(w, card, "UiScaleLabel", at({kRight - 120, -84}, {260, 40}), "UI SCALE", 24.0f, Text::Align::Left);
  auto scale = [r = Ref<DisplaySettings>(d)](int steps) {
    return [r, steps] {
      if (r) r->changeUiScale(steps);
    };
  };
  ui::button(w, card, "UiScaleDown", at({kRight + 55, -84}, {50, 48}), menukit::kGrey, "-", scale(-1), 32.0f);
  d.uiScaleText = &ui::text(w, card, "UiScaleValue", at({kRight + 140, -84}, {110, 40}), "100 %", 24.0f);
  ui::button(w, card, "UiScaleUp", at({kRight + 225, -84}, {50, 48}), menukit::kGrey, "+", scale(1), 32.0f);
}

// Fills the left column beneath the two volume rows. The same component also serves the privacy
// button, which stands in the right column, and gets the text below it for its message.
void buildComfort(World& w, GameObject& card) {
  header(w, card, "COMFORT", kLeft - 10, 22);
  auto& a = card.add<AccessSettings>();
  a.rumbleText =
      &choiceRow(w, card, "Rumble", "RUMBLE", kLeft, -34, calling(a, &AccessSettings::toggleRumble));
  a.motionText = &choiceRow(w, card, "ReduceMotion", "REDUCE MOTION", kLeft, -90,
                            calling(a, &AccessSettings::toggleReduceMotion));
  a.colourText = &choiceRow(w, card, "ColourBlind", "COLOUR-BLIND SAFE", kLeft, -146,
                            calling(a, &AccessSettings::toggleColourBlind));
  Text& message = ui::text(w, card, "PrivacyMessage", at({kRight, -186}, {480, 30}), "", 18.0f,
                           Text::Align::Center, menukit::kMuted);
  message.clip = true;
  a.privacyMessage = &message;
  ui::button(w, card, "PrivacyButton", at({kRight + 130, -140}, {240, 52}), ui::kBlue, "PRIVACY OPTIONS",
             calling(a, &AccessSettings::privacyOptions), 22.0f);
}

}  // namespace

GameObject& buildSettingsPage(World& w, GameObject& parent, Mainmenu& mm) {
  GameObject* page = nullptr;
  // `page` is filled in by this call, so it has to come before everything that uses the pointer,
  // such as the controls page's return target.
  GameObject& card = menukit::page(w, parent, "Setting_panel", &page, {1080, 620}, "SETTINGS", ui::kBlue);
  mm.Setting_panel = page;
  buildVolumes(w, parent, card);
  buildDisplay(w, card);
  buildComfort(w, card);
  // Built under `parent` rather than under this page, because a child would be hidden along with
  // the settings when the two are swapped.
  GameObject& controls = buildControlsPage(w, parent, *page);
  ui::button(
      w, card, "ControlsButton", at({kRight - 130, -140}, {240, 52}), ui::kBlue, "CONTROLS",
      [c = ObjRef(controls), s = ObjRef(page)] {
        if (s) s->setActive(false);
        if (c) c->setActive(true);
      },
      22.0f);
  ui::text(w, card, "SettingsNote", at({kLeft, -186}, {480, 30}),
           "Volumes are kept with APPLY, every other row at once.", 18.0f, Text::Align::Center,
           menukit::kMuted);
  ui::button(w, card, "CancelButton", at({-150, -245}, {240, 70}), menukit::kGrey, "CANCEL",
             menu::command(mm, "settingcancel"));
  ui::button(w, card, "ApplyButton", at({150, -245}, {240, 70}), ui::kGreen, "APPLY",
             menu::command(mm, "settingapply"));
  // BACK sends the same command as CANCEL, so leaving this way does not apply the volumes.
  menukit::bandButton(w, card, "BackButton", "BACK", false, menu::command(mm, "settingcancel"));
  page->setActive(false);
  return *page;
}

}  // namespace rf
