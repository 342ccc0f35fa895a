/*
 * Keeps the car's power-up flags and, while a race runs, ends a power-up once its bar on the
 * GameManagerGP instance is empty. The magnet bar is drained here on physics steps, while the
 * nitro bar is only watched for reaching zero.
 */
#include "game/player/MyPlayerScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

Ref<MyPlayerScript> MyPlayerScript::instance;

namespace {

// The initializer runs for its side effect: it registers a reset that clears the static instance.
const bool registered = [] {
  StaticState::addReset([] { MyPlayerScript::instance = nullptr; });
  return true;
}();

}  // namespace

MyPlayerScript::MyPlayerScript() {
  expose("stopanimfunc", [this] { stopanimfunc(); });
  expose("callcompletefunc", [this] { callcompletefunc(); });
}

void MyPlayerScript::onEnabled() {
  instance = this;
  // Each enabling drops power-ups and the brake-end flag left from before.
  stopanimation = magnetcollected = Nos_activated = false;
}

PlayerMove* MyPlayerScript::playerMove() const { return gameObject().getInParents<PlayerMove>(); }

void MyPlayerScript::onFrameStep() {
  if (GameManagerGP::gamestarted) expireBars();
}

// An empty bar ends its power-up and is refilled, hidden, for the next pickup.
void MyPlayerScript::expireBars() {
  GameManagerGP* gm = GameManagerGP::instance.get();
  if (!gm) return;
  if (Image* magnet = gm->magnetbarstatus.get(); magnet && magnet->fillAmount() <= 0.0f) {
    magnetcollected = false;
    if (gm->MagnetBar) gm->MagnetBar->setActive(false);
    // Refilling lifts the bar above zero, so this branch does not run again on the next frame.
    magnet->setFillAmount(1.0f);
  }
  if (Image* nos = gm->Nosbarstatus.get(); nos && nos->fillAmount() <= 0.0f) {
    Nos_activated = false;
    if (gm->NosBar) gm->NosBar->setActive(false);
    if (const PlayerMove* move = playerMove()) nos->setFillAmount(move->maxBoostTime);
    if (Nos_source) Nos_source->stop();
  }
}

// Per physics step, so a paused game keeps its magnet time.
void MyPlayerScript::onPhysicsStep() {
  GameManagerGP* gm = GameManagerGP::instance.get();
  // The bar must be active in the scene to drain, so hiding it also holds the remaining magnet
  // time.
  if (!magnetcollected || !gm || !gm->MagnetBar || !gm->MagnetBar->activeInScene()) return;
  if (Image* bar = gm->magnetbarstatus.get()) bar->setFillAmount(bar->fillAmount() - kMagnetDrainPerStep);
}

void MyPlayerScript::callcompletefunc() {
  // Undoes the half speed set at the finish before the level-cleared handler runs.
  world().setTimeScale(1.0f);
  if (GameManagerGP* gm = GameManagerGP::instance.get()) gm->callHandler("LevelClearedfn");
}

// PlayerMove reads this flag: brake() does not start the clip while it is set, and drive() waits
// for it before resetting and disabling the clip.
void MyPlayerScript::stopanimfunc() { stopanimation = true; }

void MyPlayerScript::reflect(FieldVisitor& v) {
  RF_REF(v, hornSource);
  RF_REF(v, Nos_source);
  RF_REF(v, magnet_source);
  RF_REF(v, fuel_source);
  RF_REF(v, coin_source);
  RF_REF(v, car_hit_source);
  RF_REF(v, nearmiss_source);
  RF_REF(v, gear_source);
  RF_FIELD(v, magnetcollected);
  RF_FIELD(v, Nos_activated);
  RF_FIELD(v, stopanimation);
}

}  // namespace rf
