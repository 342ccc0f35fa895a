#include "engine/automation/GameRegistry.hpp"

#include "content/Services.hpp"
#include "content/menu/MenuScene.hpp"
#include "content/menu/StartScenes.hpp"
#include "content/race/GpcScene.hpp"
#include "content/race/RaceDump.hpp"
#include "content/race/RaceSounds.hpp"
#include "engine/core/World.hpp"
#include "game/autopilot/AutopilotHost.hpp"
#include "game/state/FirstRunVolumes.hpp"

namespace rf {

void registerGame(World& world, GameHooks& hooks) {
  prepareRaceSounds();  // composed in the background while the window opens
  // Build order: the first scene, the splash, the menu, the race.
  world.addScene("Start", buildFirstScene);
  world.addScene("Splash", buildSplashScene);
  world.addScene("MainMenu", buildMenuScene);
  world.addScene("GPC", buildGpcScene);
  // Up before any scene, whichever scene a run starts at.
  addPersistentServices(world);
  // A fresh install hears its first race even when the run starts in it.
  runFirstRunVolumes(world);
  applyStoredVolumes(world);
  hooks.autopilot = installAutopilot;
  hooks.dumpSections = [&world](DumpJson& dump) { addRaceDumpSections(world, dump); };
}

}  // namespace rf
