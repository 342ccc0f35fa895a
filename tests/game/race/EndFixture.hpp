#pragma once
// The race fixture with the end of a level: finishing, the pages that follow,
// and clicking a page's buttons as a player does.
#include <string_view>

#include "engine/ui/UiSystem.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace rf::test {

class EndFixture : public RaceFixture {
 protected:
  void drive(int mode, int level, int car = 0) {
    startRace(mode, level, 0, car);
    startDriving();
  }
  // The drive ends as the finish ends it, then the banner runs its 4.5 s: the
  // rating page or the complete page shows.
  void finish() {
    gm().LevelClearedfn();
    seconds(4.55f);
  }

  // Presses and releases the shown button `name` under `page`; false if there is none.
  bool click(const ObjRef& page, std::string_view name) {
    Button* b = findButton(page.get(), name);
    if (!b || !b->gameObject().activeInScene() || !b->interactable) return false;
    UiSystem::press(*b);
    UiSystem::release(*b, true);
    return true;
  }
  static Button* findButton(GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name)
      if (Button* b = root->get<Button>()) return b;
    for (size_t i = 0; i < root->childCount(); ++i)
      if (Button* b = findButton(root->child(i), name)) return b;
    return nullptr;
  }

  HeadlessPlatform& platform() { return static_cast<HeadlessPlatform&>(*app->platform); }
  int pref(const char* key) { return app->prefs->getInt(key, 0); }
  bool eventBefore(const std::string& first, const std::string& second) {
    const auto& e = events();
    const auto a = std::find(e.begin(), e.end(), first), b = std::find(e.begin(), e.end(), second);
    return a != e.end() && b != e.end() && a < b;
  }
};

}  // namespace rf::test
