#include "game/services/AdController.hpp"

#include "engine/automation/Services.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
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
  GameManagerGP* gm = GameManagerGP::instance.get();
  if (!gm) return;
  struct Row {
    bool& flag;
    void (GameManagerGP::*handler)();
  };
  // The menu's requests come first; its rows join when the menu serves them.
  const Row rows[] = {
      {GameManagerGP::iswvfordoublereward, &GameManagerGP::doublereward},
      {GameManagerGP::iswvforskiplvlreward, &GameManagerGP::GiveskipLevelReward},
      {GameManagerGP::iswvforfinishedtime, &GameManagerGP::givetimereward},
      {GameManagerGP::iswvforfinishedfuel, &GameManagerGP::givefuelreward},
      {GameManagerGP::iswvforfinishedlife, &GameManagerGP::givelifereward},
  };
  for (const Row& row : rows)
    if (row.flag) {
      row.flag = false;
      (gm->*row.handler)();
    }
}

}  // namespace rf
