#include "engine/automation/GameRegistry.hpp"

#include "content/SaveNoticeOverlay.hpp"
#include "content/menu/MenuScene.hpp"
#include "content/menu/StartScenes.hpp"
#include "content/race/GpcScene.hpp"
#include "content/race/RaceDump.hpp"
#include "content/replay/ReplayControls.hpp"
#include "content/services/GameServices.hpp"
#include "content/sprites/Sprites.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Sprites.hpp"
#include "game/autopilot/AutopilotHost.hpp"
#include "game/state/FirstRunVolumes.hpp"

namespace rf {

void registerGame(World& world, GameHooks& hooks) {
  if (SpriteSet* sprites = world.service<SpriteSet>()) addGameSprites(*sprites);
  // Build order: the first scene, the splash, the menu, the race.
  world.addScene("Start", buildFirstScene);
  world.addScene("Splash", buildSplashScene);
  world.addScene("MainMenu", buildMenuScene);
  world.addScene("GPC", buildGpcScene);
  // Up before any scene, whichever scene a run starts at.
  addPersistentServices(world, hooks);
  addSaveNoticeOverlay(world);
  // A fresh install hears its first race even when the run starts in it.
  runFirstRunVolumes(world);
  applyStoredVolumes(world);
  hooks.autopilot = installAutopilot;
  installReplayHooks(hooks);
  hooks.dumpSections = [&world](DumpJson& dump) { addRaceDumpSections(world, dump); };
}

}  // namespace rf
