#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "game/autopilot/AutopilotSettings.hpp"
#include "game/autopilot/DrivePlan.hpp"
#include "game/autopilot/MenuChoice.hpp"

namespace rf {

class Button;
class GameManagerGP;

// A driver that plays the race through the same on-screen buttons a player
// presses: it starts the race, steers around traffic, brakes when boxed in,
// takes pickups when safe, and answers the offers and end pages as its
// settings say. Outside a race (the first launch, the menu) it presses its way
// to the next unfinished level. It acts in the input phase of each frame.
class Autopilot : public Subsystem {
 public:
  using RaceEnd = std::function<void(const RaceSummary&)>;
  // Called once when the run is over: exit code 0 when the plan was played
  // out, 1 when the driver got stuck, with the line that says why.
  using Done = std::function<void(int exitCode, const std::string& why)>;
  // Real seconds without anything to press after which the driver gives up.
  static constexpr double kIdleSeconds = 10.0;
  // Seconds in the menus without reaching a race after which it gives up
  // (a page it keeps leaving and opening again).
  static constexpr double kMenuSeconds = 60.0;
  Autopilot(AutopilotSettings settings, RaceEnd onRaceEnd, Done onDone);

  void processInput(World& world) override;
  int exitCode() const { return exitCode_; }
  int racesFinished() const { return racesFinished_; }
  bool done() const { return stopped_; }
  const autopilot::Plan& lastPlan() const { return plan_; }

 private:
  void newRace(GameManagerGP& gm);
  void answerPages(World& world, GameManagerGP& gm);
  void answerOffer(World& world, GameObject& panel);
  void afterEnd(GameManagerGP& gm);
  bool checkEnd(World& world, GameManagerGP& gm);
  void endRace(World& world, GameManagerGP& gm, const char* result);
  void drive(World& world, GameManagerGP& gm);
  autopilot::Situation look(World& world, GameManagerGP& gm) const;
  void steer(GameManagerGP& gm, float x);
  void hold(GameManagerGP& gm, std::string_view name, Ref<Button>& held, bool down);
  void releaseAll();
  void stop(int exitCode, const std::string& why);
  bool idleTooLong(World& world);
  bool click(GameObject* page, std::string_view button);
  bool clickGapOver() const;
  void playMenu(World& world);
  autopilot::MenuProgress progress(World& world) const;

  AutopilotSettings settings_;
  RaceEnd onRaceEnd_;
  Done onDone_;
  Ref<GameManagerGP> race_;
  bool raceOver_ = false;
  bool stopped_ = false;
  bool stopOnCompletePage_ = false;  // the level end pays when its page shows
  int exitCode_ = 0;
  double lastActive_ = 0;  // real time of the last press, drive or race in progress
  int racesFinished_ = 0;
  double driveStart_ = -1;
  std::string scene_;                                 // the scene of the last frame
  double menuSince_ = -1;                             // real time the driver reached the menus, -1 in a race
  bool finishedTime_ = false, finishedFuel_ = false;  // level 30 of that mode this run
  uint64_t lastClickFrame_ = 0;
  uint64_t frame_ = 0;
  float lastX_ = 0, lastStep_ = 0;
  autopilot::Plan plan_;
  Ref<Button> left_, right_, brake_;
};

// Finds a button by its object's name among `root` and its descendants, shown or not.
Button* findButton(GameObject* root, std::string_view name);

}  // namespace rf
