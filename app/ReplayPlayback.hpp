#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/replay/ReplayPlayer.hpp"

namespace rf {

class App;
class GameObject;
class Text;

// Watching a replay in the window: the recorded frames stepped as real time
// passes at the chosen speed (each frame keeps its recorded length, so the
// race is the same at any speed), paused or not, seen from the race's own chase
// camera or from one that orbits the player's car.
class ReplayPlayback {
 public:
  static constexpr float kSpeeds[] = {0.5f, 1.0f, 2.0f, 4.0f};

  // Puts the replay's start back into `app` (its store is the replay's own) and builds the race.
  ReplayPlayback(App& app, Replay replay);
  ~ReplayPlayback();

  // One drawn frame of `realSeconds`: as many recorded frames as are due.
  void advance(float realSeconds);
  // "pause", "speed0.5", "speed1", "speed2", "speed4", "faster", "slower", "camera", "back".
  void command(std::string_view word);
  // A drag of the pointer, in pixels, turns the orbit camera.
  void orbitDrag(float dx, float dy);
  // Before drawing: the orbit camera takes its place (the race's own camera is left alone).
  void placeCamera();

  bool paused() const { return paused_; }
  float speed() const { return speed_; }
  bool orbiting() const { return orbit_; }
  bool leaving() const { return leaving_; }
  const ReplayPlayer& player() const { return *player_; }
  std::string status() const;

 private:
  void showStatus();

  App& app_;
  std::unique_ptr<ReplayPlayer> player_;
  float speed_ = 1.0f;
  bool paused_ = false;
  bool orbit_ = false;
  bool leaving_ = false;
  double owed_ = 0;  // real seconds times speed not yet stepped
  float yaw_ = 200.0f, pitch_ = 18.0f;
  ObjRef controls_;
  ObjRef orbitCamera_;
  Ref<Text> statusText_;
};

}  // namespace rf
