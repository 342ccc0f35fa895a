/*
 * Plays the game unattended, deciding afresh in each input phase. Without a race manager it
 * presses its way through the menus; with one it answers pages and drives until checkEnd finds the
 * race over, and from then on afterEnd answers the closing page. A different manager resets the
 * race state and starts the cycle again. Menu and page clicks share one minimum gap, and stop ends
 * the run for good, passing an exit code to the done callback.
 */
#include "game/autopilot/Autopilot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/autopilot/MenuChoice.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/player/PlayerWheelRotation.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {
constexpr int kContinueCost = 1000;       // a coin continue needs more than this
constexpr uint64_t kClickGapFrames = 30;  // a page gets time to react before the next click

bool shown(const ObjRef& o) { return o && o->activeInScene(); }

const char* modeName(int mode) {
  static const char* names[] = {"time", "fuel", "free"};
  return mode >= 0 && mode <= 2 ? names[mode] : "none";
}
const char* envName(int env) {
  static const char* names[] = {"desert", "snow", "city"};
  return env >= 0 && env <= 2 ? names[env] : "none";
}
const char* afterButton(AutopilotSettings::After a) {
  switch (a) {
    case AutopilotSettings::After::Next:
      return "NextButton";
    case AutopilotSettings::After::Restart:
      return "RestartButton";
    case AutopilotSettings::After::Home:
      return "HomeButton";
    case AutopilotSettings::After::Stop:
      return "";
  }
  return "";
}
}  // namespace

Button* findButton(GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  // A matching object without a Button does not end the search; its children are still tried,
  // depth first.
  if (root->name() == name)
    if (Button* b = root->get<Button>()) return b;
  for (size_t i = 0; i < root->childCount(); ++i)
    if (Button* b = findButton(root->child(i), name)) return b;
  return nullptr;
}

Autopilot::Autopilot(AutopilotSettings settings, RaceEnd onRaceEnd, Done onDone)
    : settings_(settings), onRaceEnd_(std::move(onRaceEnd)), onDone_(std::move(onDone)) {}

void Autopilot::processInput(World& world) {
  ++frame_;
  if (stopped_) return;
  GameManagerGP* gm = GameManagerGP::instance.get();
  // A running race counts as activity, since checkEnd has its own time limit for it. Once the race
  // is over this stops, so an end page that cannot be answered runs into the idle limit.
  if (gm && gm->isActiveAndEnabled() && !raceOver_) lastActive_ = world.time().realTime;
  // A scene that has just loaded is the game moving on, whatever it shows first.
  if (world.sceneName() != scene_) {
    scene_ = world.sceneName();
    lastActive_ = world.time().realTime;
  }
  if (idleTooLong(world)) return;
  if (!gm) {
    playMenu(world);
    return;
  }
  // race_ reads as null once its manager is destroyed, so the next manager always differs from it.
  if (race_.get() != gm) newRace(*gm);
  if (raceOver_) {
    afterEnd(*gm);
    return;
  }
  answerPages(world, *gm);
  // True already on the frame the race ends, so that frame no longer drives.
  if (checkEnd(world, *gm)) return;
  // Otherwise the controls are let go, so none stays held behind a page or before the start.
  if (shown(gm->Gameplay_panel) && GameManagerGP::gamestarted)
    drive(world, *gm);
  else
    releaseAll();
}

void Autopilot::newRace(GameManagerGP& gm) {
  race_ = Ref<GameManagerGP>(gm);
  raceOver_ = false;
  stopOnCompletePage_ = false;
  // Negative means not started: checkEnd sets the drive start, and playMenu sets its own timer on
  // the next visit to a menu.
  driveStart_ = -1;
  menuSince_ = -1;
  left_ = right_ = brake_ = nullptr;
}

bool Autopilot::clickGapOver() const {
  // A last click at 0 reads as none yet. After a click on frame 100 the next may come on frame
  // 130, not 129.
  return lastClickFrame_ == 0 || frame_ - lastClickFrame_ >= kClickGapFrames;
}

// Returns false while the gap runs or when the page has no such button. Callers need not retry
// themselves, as they come here again on later frames while the page is shown.
bool Autopilot::click(GameObject* page, std::string_view name) {
  if (!clickGapOver()) return false;
  Button* b = findButton(page, name);
  if (!b) return false;
  // Press and release in one frame make a full click, with the press matched by its own hold.
  UiSystem::press(*b);
  UiSystem::release(*b, true);
  lastClickFrame_ = frame_;
  lastActive_ = b->world().time().realTime;
  return true;
}

// A scene the driver cannot play (the menu) or a page with nothing it can
// press would otherwise keep the run going for ever.
bool Autopilot::idleTooLong(World& world) {
  if (world.time().realTime - lastActive_ < kIdleSeconds) return false;
  stop(1, "autopilot: nothing to press on scene '" + world.sceneName() + "' for " +
              std::to_string(static_cast<int>(kIdleSeconds)) + " s; stopping");
  return true;
}

void Autopilot::stop(int exitCode, const std::string& why) {
  releaseAll();
  // Set before the callback; processInput returns early from now on, so the callback is not called
  // again from there.
  stopped_ = true;
  exitCode_ = exitCode;
  if (onDone_) onDone_(exitCode, why);
}

void Autopilot::answerPages(World& world, GameManagerGP& gm) {
  if (shown(gm.objectivepanel)) click(gm.objectivepanel.get(), "StartButton");
  // If several pages are up at once, the shared gap lets one click through and the others wait
  // their turn.
  for (const ObjRef* offer : {&gm.timerewardedpanel, &gm.fuelrewardedpanel, &gm.damagerewardedpanel})
    if (shown(*offer)) answerOffer(world, *offer->get());
}

void Autopilot::answerOffer(World& world, GameObject& panel) {
  releaseAll();
  using Offer = AutopilotSettings::Offer;
  Offer choice = settings_.onOffer;
  // The cost must be exceeded: 1000 coins give up, 1001 pay. Only the local choice changes, so the
  // next offer starts from the setting again.
  if (choice == Offer::Coins && readPref(world, keys::coins) <= kContinueCost) choice = Offer::GiveUp;
  click(&panel, choice == Offer::Coins   ? "CoinButton"
                : choice == Offer::Video ? "VideoButton"
                                         : "GiveUpButton");
}

bool Autopilot::checkEnd(World& world, GameManagerGP& gm) {
  // Taken on the first frame that finds the game started, so waiting on earlier pages does not
  // count towards the limit.
  if (GameManagerGP::gamestarted && driveStart_ < 0) driveStart_ = world.time().gameTime;
  // Completion is tested first, so it wins over a fail page or a timeout on the same frame.
  if (gm.isGameComplete) {
    endRace(world, gm, "complete");
  } else if (shown(gm.Levelfail_panel)) {
    endRace(world, gm, "failed");
  } else if (driveStart_ >= 0 && world.time().gameTime - driveStart_ > settings_.maxRaceSeconds) {
    endRace(world, gm, "timeout");
  }
  return raceOver_;
}

void Autopilot::endRace(World& world, GameManagerGP& gm, const char* result) {
  releaseAll();
  raceOver_ = true;
  RaceSummary s;
  s.mode = modeName(readPref(world, keys::Mode));
  s.environment = envName(readPref(world, keys::Env));
  s.level = Mainmenu::lvlnumber;
  s.distance = gm.mainplayer ? gm.mainplayer->transform().position().z : 0.0f;
  // A race that ended before it started reports a time of 0.
  s.time = driveStart_ >= 0 ? static_cast<float>(world.time().gameTime - driveStart_) : 0.0f;
  s.coinCash = gm.coinreward;
  s.nearMissCash = PlayerWheelRotation::_instance ? PlayerWheelRotation::_instance->closeCalls : 0;
  s.livesLeft = gm.reviveChances;
  s.result = result;
  ++racesFinished_;
  // Only the last level finishes a mode. The flags stay set for the rest of the run and reach the
  // menu choice through progress.
  if (s.result == "complete" && s.level >= Mainmenu::kLevelCount) {
    finishedTime_ = finishedTime_ || s.mode == "time";
    finishedFuel_ = finishedFuel_ || s.mode == "fuel";
  }
  // Reported before any stop below, so the last race's summary arrives ahead of the done callback.
  if (onRaceEnd_) onRaceEnd_(s);
  const bool complete = s.result == "complete";
  const auto next = complete ? settings_.onComplete : settings_.onFailed;
  // With races set to 3, the third race to end stops the run whatever its result. A timeout stops
  // it at once, also with exit code 0.
  if (racesFinished_ >= settings_.races || next == AutopilotSettings::After::Stop || s.result == "timeout") {
    // A finished level is paid and stored when its complete page opens.
    if (complete)
      stopOnCompletePage_ = true;
    else
      stop(0, "");
  }
}

// Once a race has ended, the page that follows gets the configured answer; the
// scene it loads brings a new race manager and so a new race.
void Autopilot::afterEnd(GameManagerGP& gm) {
  const bool complete = gm.isGameComplete;
  if (shown(gm.rateuspanel)) click(gm.rateuspanel.get(), "MaybeLaterButton");  // every fifth level asks
  // A click on the rating page above uses up the gap, so the answer on this page waits for a later
  // frame.
  GameObject* page = complete ? gm.Levelcomplete_panel.get() : gm.Levelfail_panel.get();
  if (!page || !page->activeInScene()) return;
  if (stopOnCompletePage_) {
    stop(0, "");
    return;
  }
  click(page, afterButton(complete ? settings_.onComplete : settings_.onFailed));
}

// Levels and last choices come from the saved preferences, while the finished flags are known only
// from this run.
autopilot::MenuProgress Autopilot::progress(World& world) const {
  autopilot::MenuProgress p;
  p.lastMode = readPref(world, keys::Mode);
  p.lastRoad = readPref(world, keys::Env);
  p.levelsTime = readPref(world, keys::levelstime);
  p.levelsFuel = readPref(world, keys::levelsfuel);
  p.finishedTime = finishedTime_;
  p.finishedFuel = finishedFuel_;
  return p;
}

// Outside a race the driver presses what a player heading for the next
// unfinished level would, among the buttons of the page on top, as a key
// press would: a hidden or disabled button cannot be pressed.
void Autopilot::playMenu(World& world) {
  const double now = world.time().realTime;
  if (menuSince_ < 0) menuSince_ = now;
  // The idle limit alone would not catch a driver going round in the menus, because each click
  // renews lastActive_. This timer is not renewed by clicks; newRace resets it.
  if (now - menuSince_ > kMenuSeconds) {
    stop(1, "autopilot: found no way from scene '" + world.sceneName() + "' to a race in " +
                std::to_string(static_cast<int>(kMenuSeconds)) + " s; stopping");
    return;
  }
  releaseAll();
  UiSystem* ui = world.service<UiSystem>();
  if (!ui || !clickGapOver()) return;
  const std::vector<Button*> shown = ui->visibleButtons();
  autopilot::MenuView view;
  for (const Button* b : shown) view.buttons.push_back(b->gameObject().name());
  view.shownMode = readPref(world, keys::Mode);
  const std::string name = autopilot::menuPress(view, autopilot::chooseGoal(progress(world)));
  // No button leads towards the goal on this frame; the two time limits end the wait if none ever
  // does.
  if (name.empty()) return;
  // Searched from the end because the list is in drawing order: of two buttons with the same name,
  // the one drawn on top is pressed.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if ((*it)->gameObject().name() != name) continue;
    UiSystem::press(**it);
    UiSystem::release(**it, true);
    lastClickFrame_ = frame_;
    lastActive_ = now;
    return;
  }
}

}  // namespace rf
