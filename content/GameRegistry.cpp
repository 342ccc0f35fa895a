#include "engine/automation/GameRegistry.hpp"

#include "content/SaveNoticeOverlay.hpp"
#include "content/menu/Placeholders.hpp"
#include "content/race/GpcScene.hpp"
#include "content/race/RaceDump.hpp"
#include "content/race/RaceSounds.hpp"
#include "content/replay/ReplayControls.hpp"
#include "content/sprites/Sprites.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Sprites.hpp"
#include "game/autopilot/AutopilotHost.hpp"

namespace rf {

void registerGame(World& world, GameHooks& hooks) {
  prepareRaceSounds();  // composed in the background while the window opens
  if (SpriteSet* sprites = world.service<SpriteSet>()) addGameSprites(*sprites);
  // Build order: the first scene, the splash, the menu, the race.
  world.addScene("Start", buildPlaceholderFirstScene);
  world.addScene("Splash", buildPlaceholderSplash);
  world.addScene("MainMenu", buildPlaceholderMenu);
  world.addScene("GPC", buildGpcScene);
  // Up before any scene, whichever scene a run starts at.
  addPersistentServices(world);
  addSaveNoticeOverlay(world);
  hooks.autopilot = installAutopilot;
  installReplayHooks(hooks);
  hooks.dumpSections = [&world](DumpJson& dump) { addRaceDumpSections(world, dump); };
}

}  // namespace rf
