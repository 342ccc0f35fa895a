// The garage: browsing the six cars, their locks and prices, buying one with
// coins, and the rewards of the garage's videos.
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

constexpr int kFreeCoins = 5000;

}  // namespace

bool Mainmenu::carLocked(int car) {
  // A missing key reads as 0 and so as locked; the value 1 is what unlocks a car.
  return car != 0 && prefsOf(world()).getInt(keys::unlockName(car), 0) != 1;
}

void Mainmenu::showLockState() {
  const int c = OnDisplayCar;
  // The range test also guards the price lookup below, where car c uses entry c - 1: car 3 takes
  // cars_Prices[2]. A car without a price entry keeps the label's earlier text.
  const bool locked = carLocked(c) && c >= 1 && c < kCarCount;
  setActive(UnlockMessage, locked);
  if (buytext) {
    buytext->gameObject().setActive(locked);
    if (locked && c - 1 < static_cast<int>(cars_Prices.size()))
      buytext->text = std::to_string(cars_Prices[static_cast<size_t>(c - 1)]);
  }
  setActive(playbutton, !locked);
  setActive(car1watchrewardbttn, c == 1 && carLocked(1));
}

void Mainmenu::browseCars(int step) {
  OnDisplayCar += step;
  // Wraps at both ends: stepping forward from 5 gives 6 and then 0, stepping back from 0 gives -1
  // and then 5. The indexing below relies on this having removed negative values.
  if (OnDisplayCar >= kCarCount) OnDisplayCar = 0;
  if (OnDisplayCar < 0) OnDisplayCar = kCarCount - 1;
  showOnlyCar(OnDisplayCar);
  for (const ObjRef& effect : Player_particles) setActive(effect, false);
  if (OnDisplayCar < static_cast<int>(Player_particles.size()))
    setActive(Player_particles[static_cast<size_t>(OnDisplayCar)], true);
  showLockState();
}

void Mainmenu::purchase() {
  const int c = OnDisplayCar;
  // Refuses car 0, which has no price, and a car without a price entry, before any coins are
  // touched.
  if (c <= 0 || c >= kCarCount || c - 1 >= static_cast<int>(cars_Prices.size())) return;
  const int price = cars_Prices[static_cast<size_t>(c - 1)];
  const int balance = readPref(world(), keys::coins);
  // A balance equal to the price is enough. With 100000 coins and a price of 30000, 70000 remain;
  // with too few, the notice appears and nothing is written.
  if (balance < price) {
    setActive(notenough_panel, true);
    return;
  }
  writePref(world(), keys::coins, balance - price);
  prefsOf(world()).setInt(keys::unlockName(c), 1);
  setActive(UnlockMessage, false);
  if (buytext) buytext->gameObject().setActive(false);
  setActive(playbutton, true);
  setActive(congratsobj, true);
  invoke("HideCongratsMessage", 5.0f);
}

// Unlocks car 1 without touching the coins, then updates the garage widgets as a purchase does.
void Mainmenu::givecar2() {
  prefsOf(world()).setInt(keys::unlockName(1), 1);
  setActive(car1watchrewardbttn, false);
  setActive(UnlockMessage, false);
  if (buytext) buytext->gameObject().setActive(false);
  setActive(playbutton, true);
  setActive(congratsobj, true);
  invoke("HideCongratsMessage", 5.0f);
}

void Mainmenu::Givemorecoins() {
  // Puts game time back to normal speed before the reward is paid.
  world().setTimeScale(1.0f);
  writePref(world(), keys::coins, readPref(world(), keys::coins) + kFreeCoins);
  sendEvent("Free_coins_added");
}

void Mainmenu::showCongratsMessage() {
  setActive(congratsobj, true);
  // The message closes itself through the exposed name, here after four seconds, where a purchase
  // allows five.
  invoke("HideCongratsMessage", 4.0f);
}

void Mainmenu::HideCongratsMessage() { setActive(congratsobj, false); }

}  // namespace rf
