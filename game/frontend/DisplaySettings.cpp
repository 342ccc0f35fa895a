/*
 * Turns the stored display preferences into calls on the platform and the UI canvas, and runs the
 * settings page that edits them. A button handler first writes the new value to the preferences,
 * then calls applyStored, which reads them back and applies them, and finally calls refresh to
 * redraw the labels. That order matters: applying before writing would put the old value in
 * effect, and the window label reads the platform's state after the change. Stored numbers are
 * checked or clamped on their way to the platform, so a damaged preference falls back to a usable
 * setting.
 */
#include "game/frontend/DisplaySettings.hpp"

#include <algorithm>
#include <iterator>

#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace display {

namespace {

// Converts a stored cap to what setTargetFrameRate receives: 0 becomes the display's refresh rate,
// a negative cap becomes 0, and a positive one passes unchanged. On a 144 Hz display, 0 gives 144,
// -1 gives 0 and 60 gives 60.
int frameRateFor(int cap, const Platform& p) {
  if (cap == 0) return p.refreshRate();
  return cap < 0 ? 0 : cap;
}

bool knownCap(int cap) {
  return std::find(std::begin(kFrameCaps), std::end(kFrameCaps), cap) != std::end(kFrameCaps);
}

}  // namespace

// The limit itself counts as low memory: 1024 MB gives 2, 1025 MB gives 1. Full quality, 0, is not
// chosen here; it takes an explicit setting.
int textureQualityForMemory(int memoryMB) { return memoryMB > 1024 ? 1 : 2; }

void applyStored(World& w, bool onlyStored) {
  PrefStore& prefs = prefsOf(w);
  // Without onlyStored this lets each setting through, so settings with no stored key are applied
  // as well, with whatever readPref returns for them.
  auto stored = [&](const keys::IntKey& k) { return !onlyStored || prefs.hasKey(k.name); };
  if (Platform* p = w.service<Platform>()) {
    if (stored(keys::windowmode)) p->setFullscreen(readPref(w, keys::windowmode) == 1);
    if (stored(keys::vsync)) p->setVsync(readPref(w, keys::vsync) != 0);
    if (stored(keys::framecap)) {
      const int cap = readPref(w, keys::framecap);
      // A cap outside kFrameCaps is treated as 0: a stored 75 is not in the list, so the display's
      // refresh rate is used.
      p->setTargetFrameRate(frameRateFor(knownCap(cap) ? cap : 0, *p));
    }
    if (stored(keys::texturequality)) {
      const int q = readPref(w, keys::texturequality);
      // Values 0 to 2 are explicit choices; anything else, including the -1 that stands for AUTO,
      // is resolved from the device memory.
      p->setTextureQuality(q >= 0 && q <= 2 ? q : textureQualityForMemory(p->systemMemoryMB()));
    }
  }
  // Kept outside the platform block because the scale belongs to the canvas and applies even where
  // no Platform service exists. A stored 125 becomes 1.25, while 300 is clamped to 150 and becomes
  // 1.5.
  if (stored(keys::uiscale)) {
    const int percent = std::clamp(readPref(w, keys::uiscale), kSmallestUiScale, kLargestUiScale);
    Canvas::setUserScale(static_cast<float>(percent) / 100.0f);
  }
}

std::string windowModeText(bool fullscreen) { return fullscreen ? "BORDERLESS" : "WINDOWED"; }

std::string frameCapText(int cap, int refreshRate) {
  if (cap < 0) return "UNCAPPED";
  if (cap == 0) return "DISPLAY (" + std::to_string(refreshRate) + ")";
  return std::to_string(cap);
}

std::string qualityText(int stored, int automatic) {
  static const char* const kNames[] = {"FULL", "HALF", "QUARTER"};
  if (stored >= 0 && stored <= 2) return kNames[stored];
  // The bracket tells the player what AUTO resolves to: stored -1 with automatic 1 reads "AUTO
  // (HALF)". The clamp keeps the index inside the three names.
  return std::string("AUTO (") + kNames[std::clamp(automatic, 0, 2)] + ")";
}

}  // namespace display

DisplaySettings::DisplaySettings() {
  expose("nextWindowMode", [this] { nextWindowMode(); });
  expose("nextVsync", [this] { nextVsync(); });
  expose("nextFrameCap", [this] { nextFrameCap(); });
  expose("nextQuality", [this] { nextQuality(); });
  exposeInt("changeUiScale", [this](int steps) { changeUiScale(steps); });
}

void DisplaySettings::onStarted() {
  // The splash sets the frame rate and the texture quality for the device;
  // the player's choices come back on top of them here.
  display::applyStored(world());
  refresh();
}

void DisplaySettings::onEnabled() {
  // Enabling can come before onStarted, which does its own refresh after applying the settings;
  // this one serves later reopenings of the page.
  if (started()) refresh();
}

void DisplaySettings::nextWindowMode() {
  const Platform* p = world().service<Platform>();
  // Toggles from the window's actual state, not from the stored value, because the mode can also
  // change outside this page. With no platform it stores 1.
  writePref(world(), keys::windowmode, p && p->fullscreen() ? 0 : 1);
  display::applyStored(world());
  refresh();
}

void DisplaySettings::nextVsync() {
  writePref(world(), keys::vsync, readPref(world(), keys::vsync) != 0 ? 0 : 1);
  display::applyStored(world());
  refresh();
}

void DisplaySettings::nextFrameCap() {
  const int cap = readPref(world(), keys::framecap);
  const auto* it = std::find(std::begin(display::kFrameCaps), std::end(display::kFrameCaps), cap);
  // Wraps from the last entry to the first, and a cap missing from the list also restarts there:
  // 60 goes to 120, -1 goes to 0, and 75 goes to 0. Testing for the end first keeps `it + 1` from
  // stepping past it.
  const auto* next = (it == std::end(display::kFrameCaps) || it + 1 == std::end(display::kFrameCaps))
                         ? std::begin(display::kFrameCaps)
                         : it + 1;
  writePref(world(), keys::framecap, *next);
  display::applyStored(world());
  refresh();
}

void DisplaySettings::nextQuality() {
  // AUTO, FULL, HALF, QUARTER, AUTO...
  const int q = readPref(world(), keys::texturequality);
  // From 2, or from a value outside the range, the cycle returns to -1: 1 gives 2, 2 gives -1, and
  // 7 gives -1.
  writePref(world(), keys::texturequality, q >= 2 || q < -1 ? -1 : q + 1);
  display::applyStored(world());
  refresh();
}

void DisplaySettings::changeUiScale(int steps) {
  // Clamped before stepping so that a value out of range does not swallow clicks: a stored 200
  // counts as 150, and one step down gives 140. The second clamp stops 150 plus a step at 150.
  const int now =
      std::clamp(readPref(world(), keys::uiscale), display::kSmallestUiScale, display::kLargestUiScale);
  writePref(
      world(), keys::uiscale,
      std::clamp(now + steps * display::kUiScaleStep, display::kSmallestUiScale, display::kLargestUiScale));
  display::applyStored(world());
  refresh();
}

void DisplaySettings::refresh() {
  const Platform* p = world().service<Platform>();
  const int refreshRate = p ? p->refreshRate() : 60;
  const int memory = p ? p->systemMemoryMB() : 0;
  if (Text* t = windowModeText.get()) t->text = display::windowModeText(p && p->fullscreen());
  if (Text* t = vsyncText.get()) t->text = readPref(world(), keys::vsync) != 0 ? "ON" : "OFF";
  if (Text* t = frameCapText.get())
    t->text = display::frameCapText(readPref(world(), keys::framecap), refreshRate);
  if (Text* t = qualityText.get())
    t->text = display::qualityText(readPref(world(), keys::texturequality),
                                   display::textureQualityForMemory(memory));
  if (Text* t = uiScaleText.get())
    t->text = std::to_string(std::clamp(readPref(world(), keys::uiscale), display::kSmallestUiScale,
                                        display::kLargestUiScale)) +
              " %";
}

}  // namespace rf
