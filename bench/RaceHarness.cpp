/*
 * Builds a headless application around one race and steps it a frame at a time. The constructor
 * layers the configuration, stores the starting coins and loads the scene; after that step()
 * advances the game and, without an autopilot, lets drive() press what a player would have to. The
 * queries read the game's own static instances, so they describe whichever race is current in the
 * process.
 */
#include "bench/RaceHarness.hpp"

#include <fstream>
#include <stdexcept>

#include "app/Launch.hpp"
#include "app/Paths.hpp"
#include "content/race/RaceSounds.hpp"
#include "engine/core/GameObject.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/road/TrafficGenrator.hpp"

namespace rf::bench {

namespace {

// Later loads lie over earlier ones: the shipped file, then the cap and autopilot settings, then
// the caller's extra text, which therefore wins. A load that fails throws with the parser's
// message.
Config configFor(const RaceSetup& s) {
  Config c;
  std::string error;
  const std::string shipped = shippedConfigPath();
  if (shipped.empty() || !c.load(shipped, &error)) throw std::runtime_error("shipped config: " + error);
  // A cap of 0 writes no traffic table at all, which leaves the shipped value standing.
  const std::string cap =
      s.maxActiveCars > 0 ? "[traffic]\nmaxActiveCars = " + std::to_string(s.maxActiveCars) + "\n" : "";
  const std::string overrides = cap + "[autopilot]\nonOffer = \"coins\"\nraces = 1\nmaxRaceSeconds = " +
                                std::to_string(s.maxRaceSeconds) + "\n";
  if (!c.loadText(overrides, "bench", &error)) throw std::runtime_error("bench overrides: " + error);
  if (!s.extraToml.empty() && !c.loadText(s.extraToml, "bench extra", &error))
    throw std::runtime_error("extra toml: " + error);
  return c;
}

bool shown(const ObjRef& o) { return o && o->activeInScene(); }

// Finds one field of Linux's process status, where a line reads like "VmRSS: 1234 kB". The name
// passed in must include the colon, because the key is read up to the first blank. Gives -1 when
// the file or the field is absent.
long statusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string key;
  long value = -1;
  while (in >> key) {
    if (key == field) {
      in >> value;
      return value;
    }
    in.ignore(4096, '\n');
  }
  return value;
}

}  // namespace

// Throws when the race text, the configuration or the scene start fails, so a constructed harness
// has its scene started. The preferences are written before startScene, so the scene starts with
// them in place.
RaceHarness::RaceHarness(const RaceSetup& s) : frame_(s.frameSeconds) {
  std::string reason;
  const std::optional<RaceChoice> race = parseRace(s.race, reason);
  if (!race) throw std::runtime_error("race '" + s.race + "': " + reason);
  prepareRaceSounds();  // as a headless run makes them
  app_ = std::make_unique<App>(s.seed, makeMemoryPrefStore(), std::make_unique<HeadlessPlatform>(),
                               configFor(s));
  app_->prefs->setInt("RAMValue", 3);
  app_->prefs->setInt("coins", s.coins);
  Options o;
  o.race = *race;
  if (std::string error = startScene(*app_, o); !error.empty()) throw std::runtime_error(error);
  // Asking for the autopilot is not enough: the hook must be set too, otherwise step() falls back
  // to drive().
  autopilot_ = s.autopilot && app_->hooks.autopilot;
  if (autopilot_) app_->hooks.autopilot(app_->world, [](int) {});
}

RaceHarness::~RaceHarness() = default;

void RaceHarness::step() {
  app_->step(frame_);
  if (!autopilot_) drive();
}

void RaceHarness::drive() {
  GameManagerGP* gm = GameManagerGP::instance.get();
  if (!gm) return;
  // The start panel shows after the scene's opening wait; the player would tap start.
  if (shown(gm->objectivepanel) && app_->world.time().realTime > 1.5) gm->Gameplay_Buttons("start");
  if (gm->showonce && !gm->isGameover &&
      (shown(gm->timerewardedpanel) || shown(gm->fuelrewardedpanel) || shown(gm->damagerewardedpanel))) {
    // Tops the purse up before paying, so a long run does not end for lack of coins.
    if (app_->prefs->getInt("coins", 0) <= 1000) app_->prefs->setInt("coins", 100'000'000);
    gm->callHandler("usecashtosave");
  }
}

// The test comes before each step, so a race that is already busy returns without advancing. The
// test after the loop counts what the last step brought.
bool RaceHarness::warmUp(int cars, float maxSeconds) {
  for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
    if (driving() && trafficCars() >= cars) return true;
    step();
  }
  return driving() && trafficCars() >= cars;
}

bool RaceHarness::driving() const { return GameManagerGP::gamestarted; }

bool RaceHarness::finished() const {
  if (app_->platform->quitRequested()) return true;
  GameManagerGP* gm = GameManagerGP::instance.get();
  return gm && gm->isGameComplete;
}

int RaceHarness::trafficCars() const {
  TrafficGenrator* t = TrafficGenrator::_instance.get();
  return t ? t->carLimitForTraffic : 0;
}

// Gives 0 while there is no manager or no player car, so 0 does not prove the car is at the
// origin.
float RaceHarness::playerZ() const {
  GameManagerGP* gm = GameManagerGP::instance.get();
  return gm && gm->mainplayer ? gm->mainplayer->transform().position().z : 0.0f;
}

double RaceHarness::simulatedSeconds() const { return app_->world.time().realTime; }

long residentKiB() { return statusKiB("VmRSS:"); }
long peakResidentKiB() { return statusKiB("VmHWM:"); }

}  // namespace rf::bench
