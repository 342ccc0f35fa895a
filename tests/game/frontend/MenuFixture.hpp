#pragma once
// A real application running the menu scene "MainMenu" headless.
#include <string>

#include "game/frontend/Mainmenu.hpp"
#include "tests/support/AppFixture.hpp"

namespace rf::test {

class MenuFixture : public AppFixture {
 protected:
  MenuFixture() { makeApp(4); }

  // Loads the menu and runs past its first second, when the start sequence is done.
  void openMenu() {
    app->world.loadSceneNow("MainMenu");
    seconds(1.1f);
  }

  Mainmenu& mm() { return *Mainmenu::instance; }
  void send(const std::string& word) { mm().Mainmenu_Buttons(word); }
  using AppFixture::shown;
  template <class C>
  bool shown(const Ref<C>& c) {
    return c && c->gameObject().activeInScene();
  }
  float prefFloat(const std::string& key) { return app->prefs->getFloat(key, 0.0f); }
  HeadlessPlatform& platform() { return static_cast<HeadlessPlatform&>(*app->platform); }
};

}  // namespace rf::test
