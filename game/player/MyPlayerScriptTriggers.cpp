// What the car does with the tagged objects its trigger touches.
#include <initializer_list>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "game/misc/FlyIn.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

namespace {

void play(const Ref<AudioSource>& source) {
  if (source) source->play();
}

void setActive(const ObjRef& object, bool active) {
  if (object) object->setActive(active);
}

// Swaps a pickup's look for its collection effect and lets the effect play out.
void consume(GameObject& pickup, std::initializer_list<size_t> hide, size_t show) {
  for (size_t i : hide)
    if (GameObject* c = pickup.child(i)) c->setActive(false);
  if (GameObject* c = pickup.child(show)) c->setActive(true);
  pickup.world().destroy(pickup, MyPlayerScript::kPickupLinger);
}

}  // namespace

void MyPlayerScript::onTriggerBegin(Collider& other) {
  GameObject& touched = other.gameObject();
  if (touched.compareTag("Coin")) collectCoin(touched);
  if (touched.compareTag("nos")) collectNos(touched);
  if (touched.compareTag("FinishPoint")) reachFinish(touched);
  if (touched.compareTag("Magnet")) collectMagnet(touched);
  if (touched.compareTag("Fuel")) collectFuel(touched);
  showSideEffect(touched, true);
  if (touched.compareTag("beforeFinish"))
    if (GameManagerGP* gm = GameManagerGP::instance.get()) gm->notGenerated = true;  // keep the road behind
}

void MyPlayerScript::onTriggerContinue(Collider& other) { showSideEffect(other.gameObject(), true); }

void MyPlayerScript::onTriggerEnd(Collider& other) { showSideEffect(other.gameObject(), false); }

// Sparks on the car body's left (child 3) or right (child 4) while it touches that road side.
void MyPlayerScript::showSideEffect(const GameObject& touched, bool on) {
  const size_t index = touched.compareTag("sideL") ? 3 : touched.compareTag("sideR") ? 4 : 0;
  if (index == 0) return;
  GameObject* body = gameObject().child(0);
  if (GameObject* effect = body ? body->child(index) : nullptr) effect->setActive(on);
}

void MyPlayerScript::collectCoin(GameObject& coin) {
  play(coin_source);
  GameManagerGP* gm = GameManagerGP::instance.get();
  if (gm) gm->coinreward += kCoinValue;
  consume(coin, {0, 1}, 2);
  if (gm) showFlyIn(world(), "coinscontainer", gm->coin_animation, kRewardFlyInStart);
}

// A second bottle during a boost restarts the full duration.
void MyPlayerScript::collectNos(GameObject& bottle) {
  GameManagerGP* gm = GameManagerGP::instance.get();
  PlayerMove* move = playerMove();
  if (gm && gm->Nosbarstatus && move) gm->Nosbarstatus->setFillAmount(move->maxBoostTime);
  play(Nos_source);
  Nos_activated = true;
  consume(bottle, {0, 1}, 2);
  if (gm) setActive(gm->NosBar, true);
  if (move) move->boostTimer = move->maxBoostTime;
}

// The drive ends: half speed for the run-out, then the level is cleared.
void MyPlayerScript::reachFinish(GameObject& marker) {
  if (GameManagerGP* gm = GameManagerGP::instance.get()) {
    gm->showonce = true;
    gm->isGameComplete = true;
  }
  GameManagerGP::gamestarted = false;
  if (GameObject* effect = marker.child(1)) effect->setActive(true);
  world().setTimeScale(kFinishTimeScale);
  invoke("callcompletefunc", kFinishDelay);
}

// The bar keeps whatever time it has: a magnet taken while one runs only keeps it running.
void MyPlayerScript::collectMagnet(GameObject& magnet) {
  play(magnet_source);
  magnetcollected = true;
  consume(magnet, {0}, 1);
  if (GameManagerGP* gm = GameManagerGP::instance.get()) setActive(gm->MagnetBar, true);
}

void MyPlayerScript::collectFuel(GameObject& can) {
  play(fuel_source);
  GameManagerGP* gm = GameManagerGP::instance.get();
  if (Image* gauge = gm ? gm->fuelslider.get() : nullptr)
    gauge->setFillAmount(gauge->fillAmount() + kFuelPerCan);
  consume(can, {0}, 1);
}

}  // namespace rf
