#include "engine/automation/GameRegistry.hpp"

#include "content/menu/Placeholders.hpp"
#include "content/race/GpcScene.hpp"
#include "content/race/RaceDump.hpp"
#include "content/race/RaceSounds.hpp"
#include "engine/core/World.hpp"
#include "game/autopilot/AutopilotHost.hpp"

namespace rf {

void registerGame(World& world, GameHooks& hooks) {
  prepareRaceSounds();  // composed in the background while the window opens
  // Build order: the first scene, the splash, the menu, the race.
  world.addScene("Start", buildPlaceholderFirstScene);
  world.addScene("Splash", buildPlaceholderSplash);
  world.addScene("MainMenu", buildPlaceholderMenu);
  world.addScene("GPC", buildGpcScene);
  // Up before any scene, whichever scene a run starts at.
  addPersistentServices(world);
  hooks.autopilot = installAutopilot;
  hooks.dumpSections = [&world](DumpJson& dump) { addRaceDumpSections(world, dump); };
}

}  // namespace rf
