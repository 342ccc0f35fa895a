// The two level grids, the level choice, the race load and the menu's level skip.
#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

// A level button's three children: the lock mark, the "next" mark and the label.
enum Child : size_t { kLockMark = 0, kNextMark = 1, kLabel = 2 };

void show(GameObject& button, size_t child, bool shown) {
  if (GameObject* c = button.child(child)) c->setActive(shown);
}

void labelColour(GameObject& button, Vec4 colour) {
  if (GameObject* c = button.child(kLabel))
    if (auto* t = c->get<Text>()) t->color = colour;
}

void interactable(GameObject& button, bool usable) {
  if (auto* b = button.get<Button>()) b->interactable = usable;
}

}  // namespace

void Mainmenu::levelsCheckMode1() { redrawGrid(levelsObject_Time, readPref(world(), keys::levelstime)); }

void Mainmenu::levelsCheckMode2() { redrawGrid(levelsObject_Fuel, readPref(world(), keys::levelsfuel)); }

void Mainmenu::redrawGrid(const ObjRef& grid, int progress) {
  if (!grid) return;
  // A stored value out of range (older saves could pass 29) still draws a sensible grid.
  const int last = std::clamp(progress, 0, kLastProgress);
  const int count = std::min(static_cast<int>(grid->childCount()), kLevelCount);
  auto button = [&](int i) -> GameObject& { return *grid->child(static_cast<size_t>(i)); };
  for (int i = 0; i < count; ++i) {
    show(button(i), kLockMark, false);
    show(button(i), kNextMark, false);
    labelColour(button(i), Vec4(1.0f));
    if (auto* img = button(i).get<Image>()) playedlvl.applyTo(*img);
  }
  for (int i = 0; i <= last && i < count; ++i) interactable(button(i), true);
  for (int i = last + 1; i < count; ++i) {
    show(button(i), kLockMark, true);
    interactable(button(i), false);
  }
  if (last < kLastProgress && last + 1 < count) {
    show(button(last + 1), kLockMark, false);
    show(button(last + 1), kNextMark, true);
  }
  if (last < count) {
    if (auto* img = button(last).get<Image>()) activelvl.applyTo(*img);
    labelColour(button(last), Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  }
}

void Mainmenu::LevelsSelection(int levelnumber) {
  lvlnumber = levelnumber;
  if (lvlnumber < 1) return;
  setActive(Loading_panel, true);
  invoke("loadlevels", 4.0f);
}

void Mainmenu::loadlevels() {
  const int env = readPref(world(), keys::Env);
  if (env < 0 || env > 2) return;
  // The level modes race only levels 1..30: a level outside them has no
  // distance or limit to race against.
  const int mode = readPref(world(), keys::Mode);
  if ((mode == keys::TimeMode || mode == keys::FuelMode) && (lvlnumber < 1 || lvlnumber > kLevelCount))
    return;
  world().loadScene("GPC");
}

void Mainmenu::giveNextLevel() {
  const int mode = readPref(world(), keys::Mode);
  // The grids end at level 30: the stored progress stops at its index.
  auto raise = [this](keys::IntKey key) {
    writePref(world(), key, std::min(readPref(world(), key) + 1, kLastProgress));
  };
  if (mode == keys::TimeMode) raise(keys::levelstime);
  if (mode == keys::FuelMode) raise(keys::levelsfuel);
  levelsCheckMode1();
  levelsCheckMode2();
  setLevelScrollbars();
  sendEvent("Level_skipped_from_MM");
}

}  // namespace rf
