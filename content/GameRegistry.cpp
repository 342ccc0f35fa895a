#include "app/GameRegistry.hpp"

#include "app/App.hpp"
#include "content/menu/Placeholders.hpp"
#include "content/race/GpcScene.hpp"
#include "content/race/RaceDump.hpp"
#include "content/race/RaceSounds.hpp"
#include "content/replay/ReplayControls.hpp"
#include "content/road/AutopilotHook.hpp"

namespace rf {

void registerGame(App& app) {
  prepareRaceSounds();  // composed in the background while the window opens
  // Build order: the first scene, the splash, the menu, the race.
  app.world.addScene("Start", buildPlaceholderFirstScene);
  app.world.addScene("Splash", buildPlaceholderSplash);
  app.world.addScene("MainMenu", buildPlaceholderMenu);
  app.world.addScene("GPC", buildGpcScene);
  // Up before any scene, whichever scene a run starts at.
  addPersistentServices(app.world);
  app.hooks.autopilot = installAutopilot;
  installReplayHooks(app);
  app.hooks.dumpSections = [&world = app.world](DumpJson& dump) { addRaceDumpSections(world, dump); };
}

}  // namespace rf
