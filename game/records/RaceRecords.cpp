/*
 * Watches a race and offers its results to the record store at most once. The frame step calls
 * offerAll on completion or a visible failed panel, and destruction covers a mode 2 run left
 * before either. Values are read at that moment from the game manager, the timer and the wheels,
 * so they must still hold the race's state.
 */
#include "game/records/RaceRecords.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/prefs/RecordStore.hpp"
#include "engine/replay/ReplayShelf.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/player/PlayerWheelRotation.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/race/Nib_Timer.hpp"
#include "game/records/RecordKeys.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

bool shown(const ObjRef& o) { return o && o->activeInScene(); }

std::string today(const World& w) {
  const Platform* p = w.service<Platform>();
  if (!p) return "";
  const LocalDateTime t = p->localNow();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  return text;
}

}  // namespace

void RaceRecords::onFrameStep() {
  const GameManagerGP* gm = GameManagerGP::instance.get();
  if (offered_ || !gm) return;
  // Remembered for onDestroyed, so that a run left before the start offers nothing.
  if (GameManagerGP::gamestarted) driven_ = true;
  // At the finish the clock and the gauge still hold what was left.
  if (gm->isGameComplete || shown(gm->Levelfail_panel)) offerAll();
}

void RaceRecords::onDestroyed() {
  // A free run left from the pause page still drove its distance.
  if (!offered_ && driven_ && GameManagerGP::instance && readPref(world(), keys::Mode) == 2) offerAll();
}

void RaceRecords::offerAll() {
  // Set before the store is looked up, so a world without one is not tried again every frame.
  offered_ = true;
  const GameManagerGP& gm = *GameManagerGP::instance.get();
  RecordStore* records = world().service<RecordStore>();
  if (!records) return;
  RecordStore& store = *records;
  const ReplayShelf* shelf = world().service<ReplayShelf>();
  const int mode = readPref(world(), keys::Mode), env = readPref(world(), keys::Env);
  const int level = Mainmenu::lvlnumber;
  const std::string date = today(world()), replay = shelf ? shelf->recordingName() : "";
  const auto offer = [&](records::Stat stat, double value) {
    store.offer({records::key(mode, env, level, stat), value, date, replay});
  };
  if (mode == 2 && gm.mainplayer) offer(records::Stat::Distance, gm.mainplayer->transform().position().z);
  // The last frame can take Count just below zero; -0.01 is offered as 0.
  if (mode == 0 && gm.isGameComplete) offer(records::Stat::Left, std::max(0.0f, Nib_Timer::Count));
  // The fill fraction is stored as a percentage, so 0.37 becomes 37, the unit records::shown
  // prints.
  if (mode == 1 && gm.isGameComplete && gm.fuelslider)
    offer(records::Stat::Left, gm.fuelslider->fillAmount() * 100.0);
  const PlayerWheelRotation* wheels = PlayerWheelRotation::_instance.get();
  offer(records::Stat::NearMiss, wheels ? wheels->closeCalls : 0);
  offer(records::Stat::Coins, gm.coinreward);
}

}  // namespace rf
