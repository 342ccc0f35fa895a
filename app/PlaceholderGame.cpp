#include "app/App.hpp"

namespace rf {

// Built only while the game's content library does not exist yet: two empty
// scenes under the names the command line starts.
void registerGame(App& app) {
  app.world.addScene("MainMenu", [](World&) {});
  app.world.addScene("GPC", [](World&) {});
}

}  // namespace rf
