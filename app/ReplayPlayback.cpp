/*
 * Plays a recording back against real time. advance() adds the elapsed seconds times the speed to
 * `owed_` and steps recorded frames, each through App::step, as long as that debt covers the next
 * frame's recorded length. command() changes the pause, speed, camera and leaving state that the
 * other methods and runReplay() read. placeCamera() uses the angles set by orbitDrag() and belongs
 * after the frame's steps, so that it follows the newest position.
 */
#include "app/ReplayPlayback.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/scene/RenderModel.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

namespace {

constexpr int kMostFramesPerDraw = 16;  // a stall never turns into a burst of catch-up work
constexpr float kOrbitDistance = 16.0f;
constexpr float kDegreesPerPixel = 0.3f;
constexpr Vec4 kLit{0.95f, 0.72f, 0.15f, 1.0f};
constexpr Vec4 kUnlit{0.2f, 0.45f, 0.85f, 1.0f};

GameObject* findNamed(GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->name() == name) return root;
  for (size_t i = 0; i < root->childCount(); ++i)
    if (GameObject* o = findNamed(root->child(i), name)) return o;
  return nullptr;
}

std::string clock(float seconds) {
  const int s = static_cast<int>(seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
  return text;
}

std::string speedText(float speed) {
  return speed == 0.5f ? "0.5x" : std::to_string(static_cast<int>(speed)) + "x";
}

}  // namespace

ReplayPlayback::ReplayPlayback(App& app, Replay replay) : app_(app) {
  player_ = std::make_unique<ReplayPlayer>(app.world, std::move(replay));
  if (app.hooks.replayControls) {
    GameObject& bar = app.hooks.replayControls(app.world, [this](std::string_view w) { command(w); });
    // Done before begin() builds the race, so that a scene load there leaves the bar in place.
    app.world.surviveSceneLoads(bar);
    controls_ = bar;
    if (GameObject* t = findNamed(&bar, "ReplayStatus")) statusText_ = t->get<Text>();
  }
  player_->begin(*app.prefs);
  showStatus();
}

ReplayPlayback::~ReplayPlayback() = default;

void ReplayPlayback::advance(float realSeconds) {
  // At speed 2 a drawn frame of 0.02 s adds 0.04 s, enough for two recorded frames of 0.02 s. The
  // speed changes how many frames are due, not their length.
  if (!paused_ && !player_->finished()) owed_ += static_cast<double>(realSeconds) * speed_;
  const Replay& r = player_->replay();
  for (int n = 0; n < kMostFramesPerDraw && !player_->finished(); ++n) {
    // frame() is the index of the next frame to step; the loop's finished() test keeps it inside
    // frameTimes.
    const float next = r.frameTimes[player_->frame()];
    if (owed_ < next) break;
    owed_ -= next;
    player_->stepFrame([this](float dt) { app_.step(dt); });
  }
  if (player_->finished()) owed_ = 0;
  // Time beyond a quarter second is dropped, not caught up: after a 2 s stall at speed 1 with
  // frames of 0.02 s, 16 steps pay 0.32 s and the remaining 1.68 s is cut to 0.25 s.
  owed_ = std::min(owed_, 0.25);
  showStatus();
}

void ReplayPlayback::command(std::string_view word) {
  const auto speedIndex = [this] {
    // The exact comparison finds an entry because speed_ starts at 1 and is assigned only from
    // kSpeeds.
    return static_cast<int>(std::find(std::begin(kSpeeds), std::end(kSpeeds), speed_) - std::begin(kSpeeds));
  };
  if (word == "pause") {
    paused_ = !paused_;
  } else if (word == "camera") {
    orbit_ = !orbit_;
  } else if (word == "back") {
    leaving_ = true;
    app_.platform->quit();
  } else if (word == "faster") {
    speed_ = kSpeeds[std::min(speedIndex() + 1, 3)];
  } else if (word == "slower") {
    speed_ = kSpeeds[std::max(speedIndex() - 1, 0)];
  } else if (word.starts_with("speed")) {
    const std::string_view value = word.substr(5);
    // A value that matches no entry leaves the speed as it was. 0.5 is spelled out because the
    // cast to int would make it 0.
    for (float s : kSpeeds)
      if (value == (s == 0.5f ? "0.5" : std::to_string(static_cast<int>(s)))) speed_ = s;
  }
  showStatus();
}

void ReplayPlayback::orbitDrag(float dx, float dy) {
  yaw_ = wrapDegrees(yaw_ + dx * kDegreesPerPixel);
  pitch_ = std::clamp(pitch_ + dy * kDegreesPerPixel, 3.0f, 75.0f);
}

void ReplayPlayback::placeCamera() {
  GameObject* focus = app_.hooks.replayFocus ? app_.hooks.replayFocus(app_.world) : nullptr;
  const bool show = orbit_ && focus;
  if (!orbitCamera_ && show) {
    GameObject& o = app_.world.create("ReplayOrbitCamera");
    Camera& cam = o.add<Camera>();
    cam.depth = 1000;  // above every camera of the race
    cam.farClip = 1000.0f;
    app_.world.surviveSceneLoads(o);
    orbitCamera_ = o;
  }
  if (!orbitCamera_) return;
  // Off in chase view or without a focus object; its depth of 1000 would otherwise keep it above
  // the race's own camera.
  orbitCamera_->setActive(show);
  if (!show) return;
  const float yaw = glm::radians(yaw_), pitch = glm::radians(pitch_);
  // At the starting pitch of 18 degrees y is about -0.31, so going back 16 units puts the camera
  // about 4.9 above the target. setEuler() below uses the same two angles, so change both
  // together.
  const Vec3 forward(std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch));
  const Vec3 target = focus->transform().position() + Vec3(0, 1.0f, 0);
  orbitCamera_->transform().setPosition(target - forward * kOrbitDistance);
  orbitCamera_->transform().setEuler({pitch_, yaw_, 0.0f});
}

std::string ReplayPlayback::status() const {
  std::string s = player_->finished() ? "END" : paused_ ? "PAUSED" : "REPLAY " + speedText(speed_);
  const Replay& r = player_->replay();
  double shown = 0;
  // Sums recorded lengths, not real time, so the clock agrees with the recording at any speed.
  for (size_t i = 0; i < player_->frame(); ++i) shown += r.frameTimes[i];
  s += "   " + clock(static_cast<float>(shown)) + " / " + clock(player_->recordedSeconds());
  s += orbit_ ? "   ORBIT CAMERA" : "   CHASE CAMERA";
  return s;
}

void ReplayPlayback::showStatus() {
  if (Text* t = statusText_.get()) t->text = status();
  GameObject* bar = controls_.get();
  if (!bar) return;
  // The speed playing is lit; the pause button says what it would do.
  const struct {
    const char* name;
    float speed;
  } speeds[] = {
      {"ReplaySpeed05", 0.5f}, {"ReplaySpeed1", 1.0f}, {"ReplaySpeed2", 2.0f}, {"ReplaySpeed4", 4.0f}};
  for (const auto& s : speeds)
    if (GameObject* b = findNamed(bar, s.name))
      if (Image* look = b->get<Image>()) look->color = s.speed == speed_ ? kLit : kUnlit;
  if (GameObject* pause = findNamed(bar, "ReplayPause"))
    if (GameObject* label = findNamed(pause, "Label"))
      if (Text* t = label->get<Text>()) t->text = paused_ ? "PLAY" : "PAUSE";
  if (GameObject* camera = findNamed(bar, "ReplayCamera"))
    if (GameObject* label = findNamed(camera, "Label"))
      if (Text* t = label->get<Text>()) t->text = orbit_ ? "CHASE" : "ORBIT";
}

}  // namespace rf
