/*
 * Pays out the rewards that screens request through static flags. ShowRewardedAd queues
 * GiveRewardHere when the simulated outcome is Earned, and GiveRewardHere pairs each set flag with
 * the menu or race manager able to serve it. The first instance to start stays across scene loads
 * and is the one Instance refers to.
 */
#include "game/services/AdController.hpp"

#include "engine/automation/Services.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

Ref<AdController> AdController::Instance;

namespace {

const bool registered = [] {
  StaticState::addReset([] { AdController::Instance = nullptr; });
  return true;
}();

}  // namespace

AdController::AdController() {
  expose("ShowRewardedAd", [this] { ShowRewardedAd(); });
  expose("GiveRewardHere", [this] { GiveRewardHere(); });
}

void AdController::onStarted() {
  if (Instance && Instance.get() != this) {
    world().destroy(gameObject());
    return;
  }
  Instance = this;
  world().surviveSceneLoads(gameObject());
}

void AdController::ShowRewardedAd() {
  const AdSimulation* sim = world().service<AdSimulation>();
  if (!sim || sim->mode != AdSimulation::Mode::Earned) return;
  // The reward comes back after the video, never inside the asking button's
  // handler; real time, because the asking page usually stands at time scale 0.
  invoke("GiveRewardHere", 0.0f, true);
}

void AdController::GiveRewardHere() {
  // A manager whose scene is gone is not served; its flags wait for its next start.
  Mainmenu* menu = Mainmenu::instance.get();
  GameManagerGP* gm = GameManagerGP::instance.get();
  if (menu && !menu->gameObject().activeInScene()) menu = nullptr;
  // Ties one request flag to its handler. Each row sets one of the two handler pointers, and that
  // choice tells the loop which manager must be present. The flag is a reference, so clearing it
  // through the row clears the manager's own static.
  struct Row {
    bool& flag;
    void (Mainmenu::*menuHandler)();
    void (GameManagerGP::*raceHandler)();
  };
  const Row rows[] = {
      {Mainmenu::iswvforcoins, &Mainmenu::Givemorecoins, nullptr},
      {Mainmenu::iswvforcar2, &Mainmenu::givecar2, nullptr},
      {Mainmenu::iswvforlvlskip, &Mainmenu::giveNextLevel, nullptr},
      {GameManagerGP::iswvfordoublereward, nullptr, &GameManagerGP::doublereward},
      {GameManagerGP::iswvforskiplvlreward, nullptr, &GameManagerGP::GiveskipLevelReward},
      {GameManagerGP::iswvforfinishedtime, nullptr, &GameManagerGP::givetimereward},
      {GameManagerGP::iswvforfinishedfuel, nullptr, &GameManagerGP::givefuelreward},
      {GameManagerGP::iswvforfinishedlife, nullptr, &GameManagerGP::givelifereward},
  };
  for (const Row& row : rows) {
    if (!row.flag) continue;
    if (row.menuHandler && menu) {
      // Cleared first, so a new request raised inside the handler is not wiped when the handler
      // returns.
      row.flag = false;
      (menu->*row.menuHandler)();
    } else if (row.raceHandler && gm) {
      row.flag = false;
      (gm->*row.raceHandler)();
    }
  }
}

}  // namespace rf
