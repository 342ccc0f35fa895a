#include "app/GameRegistry.hpp"

#include "app/App.hpp"
#include "content/Services.hpp"
#include "content/menu/MenuScene.hpp"
#include "content/menu/StartScenes.hpp"
#include "content/race/GpcScene.hpp"
#include "content/race/RaceDump.hpp"
#include "content/race/RaceSounds.hpp"
#include "content/road/AutopilotHook.hpp"
#include "game/state/FirstRunVolumes.hpp"

namespace rf {

void registerGame(App& app) {
  prepareRaceSounds();  // composed in the background while the window opens
  // Build order: the first scene, the splash, the menu, the race.
  app.world.addScene("Start", buildFirstScene);
  app.world.addScene("Splash", buildSplashScene);
  app.world.addScene("MainMenu", buildMenuScene);
  app.world.addScene("GPC", buildGpcScene);
  // Up before any scene, whichever scene a run starts at.
  addPersistentServices(app.world);
  // A fresh install hears its first race even when the run starts in it.
  runFirstRunVolumes(app.world);
  applyStoredVolumes(app.world);
  app.hooks.autopilot = installAutopilot;
  app.hooks.dumpSections = [&world = app.world](DumpJson& dump) { addRaceDumpSections(world, dump); };
}

}  // namespace rf
