// Every icon the game's scenes name is one the renderer can draw: a misspelt
// sprite name would show as a plain square.
#include <gtest/gtest.h>

#include <set>

#include "app/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {
namespace {

TEST(GameSprites, EveryImageInTheGamesScenesNamesARegisteredSprite) {
  App app(1, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(), Config());
  std::set<std::string> named;
  for (const char* scene : {"Start", "Splash", "MainMenu", "GPC"}) {
    app.world.loadSceneNow(scene);
    for (int frame = 0; frame < 30; ++frame) app.step(1.0f / 30);
    for (const auto& o : app.world.objects())
      for (const Image* img : o->getAll<Image>()) {
        named.insert(img->sprite);
        EXPECT_GE(app.sprites.idOf(img->sprite), 0) << scene << ": " << o->name() << " names '" << img->sprite << "'";
      }
  }
  EXPECT_GT(named.size(), 5u) << "the scenes show the game's icons";
}

}  // namespace
}  // namespace rf
