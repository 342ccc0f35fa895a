// Continue offers: the race stops where it ran out of time, fuel or lives and
// goes on after a rewarded video or 1000 coins, or fails when the player gives up.
#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/player/PlayerWheelRotation.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/race/Nib_Timer.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

constexpr int kContinuePrice = 1000;  // a continue needs more than this
constexpr float kTimeContinueSeconds = 20.0f;
constexpr int kLivesPerContinue = 4;

}  // namespace

void GameManagerGP::timefinishedfunc() { openOffer(Offer::Time); }
void GameManagerGP::fuelfinishedfunc() { openOffer(Offer::Fuel); }
void GameManagerGP::lifefinishedfunc() { openOffer(Offer::Life); }

void GameManagerGP::openOffer(Offer offer) {
  // A life offer scheduled just before the finish must not open over the end of
  // the level: a finished race has nothing left to continue.
  if (isGameComplete) return;
  // Held back, the life offer is asked for again by the frame check once it may open.
  if (offerHeldBack()) {
    showonce = false;
    return;
  }
  setActive(audiosources, false);
  showonce = true;
  gamestarted = false;
  if (PlayerMove* move = playerMove()) {
    move->LeftButton_Up();
    move->RightButton_Up();
  }
  setActive(Gameplay_panel, false);
  setActive(offer == Offer::Time   ? timerewardedpanel
            : offer == Offer::Fuel ? fuelrewardedpanel
                                   : damagerewardedpanel,
            true);
  if (mainplayer) {
    temppos = mainplayer->transform().position();
    temprot = mainplayer->transform().rotation();
  }
  const std::string balance = std::to_string(readPref(world(), keys::coins));
  for (auto& text : totalcashavailable)
    if (text) text->text = balance;
  if (Player_car)
    if (GameObject* body = Player_car->child(0))
      if (GameObject* nitro = body->child(1)) nitro->setActive(false);
  world().setTimeScale(0.0f);
}

void GameManagerGP::dropContinueRequests() {
  iswvforfinishedtime = iswvforfinishedfuel = iswvforfinishedlife = false;
}

void GameManagerGP::dropAllRequests() {
  dropContinueRequests();
  iswvfordoublereward = iswvforskiplvlreward = false;
}

// What both kinds of continue share: the race is live again where it stopped,
// and the offer's page, with any request made on it, is gone.
void GameManagerGP::continueFrom(Offer offer) {
  dropContinueRequests();
  gamestarted = true;
  showonce = false;
  setActive(offer == Offer::Time   ? timerewardedpanel
            : offer == Offer::Fuel ? fuelrewardedpanel
                                   : damagerewardedpanel,
            false);
  setActive(Gameplay_panel, true);
  if (mainplayer) {
    mainplayer->transform().setPosition(temppos);
    mainplayer->transform().setRotation(temprot);
  }
  switch (offer) {
    case Offer::Time:
      Nib_Timer::Count = kTimeContinueSeconds;
      break;
    case Offer::Fuel:
      if (fuelslider) fuelslider->setFillAmount(1.0f);
      break;
    case Offer::Life:
      reviveChances += kLivesPerContinue;
      refreshLives();
      if (healthbar) healthbar->setFillAmount(1.0f);
      break;
  }
}

void GameManagerGP::givetimereward() {
  setActive(audiosources, true);
  continueFrom(Offer::Time);
  resumeTimeScale();
  sendEvent("Time_reward_availed");
}

void GameManagerGP::givefuelreward() {
  setActive(audiosources, true);
  continueFrom(Offer::Fuel);
  resumeTimeScale();
  sendEvent("Fuel_reward_availed");
}

void GameManagerGP::givelifereward() {
  setActive(audiosources, true);
  continueFrom(Offer::Life);
  resumeTimeScale();
  if (PlayerMove* move = playerMove()) move->playerInput = 0.0f;
  sendEvent("Life_reward_availed");
}

void GameManagerGP::usecashtosave() {
  const int coins = readPref(world(), keys::coins);
  if (coins <= kContinuePrice) return;
  auto shown = [](const ObjRef& panel) { return panel && panel->activeInScene(); };
  // Paying is only for an offer on screen: a stray call must not take the coins.
  Offer offer;
  if (shown(timerewardedpanel))
    offer = Offer::Time;
  else if (shown(fuelrewardedpanel))
    offer = Offer::Fuel;
  else if (shown(damagerewardedpanel))
    offer = Offer::Life;
  else
    return;
  setActive(audiosources, true);
  writePref(world(), keys::coins, coins - kContinuePrice);
  continueFrom(offer);
  resumeTimeScale();
}

void GameManagerGP::canceltimenfuelreward() {
  if (!showonce) return;
  dropContinueRequests();
  isGameover = true;
  resumeTimeScale();
  setActive(timerewardedpanel, false);
  setActive(fuelrewardedpanel, false);
  setActive(damagerewardedpanel, false);
  setActive(Levelfail_panel, true);
  PlayerWheelRotation* wheels = Player_car ? Player_car->getInChildren<PlayerWheelRotation>(true) : nullptr;
  const int closeCalls = wheels ? wheels->closeCalls : 0;
  totalrewardedfail = coinreward + closeCalls;
  if (nearmissrewardonfail) nearmissrewardonfail->text = std::to_string(closeCalls);
  if (coinrewardonfail) coinrewardonfail->text = std::to_string(coinreward);
  if (totalrewardfail) totalrewardfail->text = std::to_string(totalrewardedfail);
  pay(totalrewardedfail);
  const int mode = readPref(world(), keys::Mode);
  const std::string level = std::to_string(Mainmenu::lvlnumber);
  if (mode == 0)
    sendEvent("Failed_Level_" + level + "_time_mode");
  else if (mode == 1)
    sendEvent("Failed_Level_" + level + "_fuel_mode");
  else if (mode == 2)
    sendEvent("Failed_on_free_mode");
  stopTimeAfter(2.0f);
}

void GameManagerGP::pay(int amount) {
  // Saturating: a balance near the top of the range must not wrap negative.
  const int64_t balance = int64_t{readPref(world(), keys::coins)} + amount;
  writePref(world(), keys::coins, static_cast<int32_t>(std::min<int64_t>(balance, INT32_MAX)));
}

}  // namespace rf
