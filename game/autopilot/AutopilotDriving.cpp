/*
 * Turns the scene into a driving decision and the decision into held buttons. drive() has look()
 * copy the player, the traffic and the pickups into a Situation, passes it to autopilot::plan,
 * then works the brake and steering buttons through hold(). plan_ carries over from call to call:
 * its targetX goes back in as previousTarget, which gives the line already chosen a small
 * advantage. left_, right_ and brake_ stand for the buttons held down right now.
 */
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/autopilot/Autopilot.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/road/Car_Traffic_Script.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {
constexpr float kSteerTolerance = 0.2f;
constexpr float kLookAhead = 250.0f;

// Halves the collider's full size, length taken from z: 2 wide and 5 long gives {1, 2.5}.
Vec2 halfExtentOf(const GameObject* o, Vec2 fallback) {
  if (!o) return fallback;
  if (const Collider* c = o->get<Collider>()) return {c->size.x * 0.5f, c->size.z * 0.5f};
  return fallback;
}

void addPickups(World& world, const char* tag, float value, float playerZ, autopilot::Situation& s) {
  for (GameObject* p : world.findAllWithTag(tag)) {
    const Vec3 at = p->transform().position();
    if (at.z > playerZ && at.z - playerZ < kLookAhead) s.pickups.push_back({at.x, at.z, value});
  }
}
}  // namespace

autopilot::Situation Autopilot::look(World& world, GameManagerGP& gm) const {
  autopilot::Situation s;
  const Vec3 p = gm.mainplayer->transform().position();
  s.x = p.x;
  s.z = p.z;
  if (PlayerMove* move = gm.playerMove()) s.vz = move->currentSpeed * 0.5f;
  const Vec2 half = halfExtentOf(gm.Player_car.get(), {1.0f, 2.3f});
  s.halfWidth = half.x;
  s.halfLength = half.y;
  s.previousTarget = plan_.targetX;
  for (const Car_Traffic_Script* car : Car_Traffic_Script::live(world)) {
    if (car->moveup) continue;
    const GameObject* o = &car->gameObject();
    const Vec3 c = o->transform().position();
    // Cars up to 30 units behind stay in, because one still level with the player's tail blocks a
    // sideways move.
    if (c.z < p.z - 30 || c.z > p.z + kLookAhead) continue;
    // The heading gives the sign: speed 20 facing straight back down the road makes vz -10, so the
    // gap closes faster in the plan.
    const float vz = car->isCarStop ? 0.0f : car->speed * 0.5f * o->transform().forward().z;
    const Vec2 h = halfExtentOf(o, {1.0f, 2.5f});
    s.cars.push_back({c.x, c.z, vz, h.x, h.y});
  }
  const bool fuelMode = readPref(world, keys::Mode) == 1;
  // Outside fuel mode the value 0 earns no bonus; in it, 4 adds up to 2 seconds to a line's score.
  addPickups(world, "Fuel", fuelMode ? 4.0f : 0.0f, p.z, s);
  addPickups(world, "Coin", 1.0f, p.z, s);
  addPickups(world, "nos", 1.5f, p.z, s);
  addPickups(world, "Magnet", 0.8f, p.z, s);
  return s;
}

void Autopilot::drive(World& world, GameManagerGP& gm) {
  // look() uses mainplayer without a test of its own, so this one has to come first.
  if (!gm.mainplayer) return;
  plan_ = autopilot::plan(look(world, gm));
  hold(gm, "BrakeButton", brake_, plan_.brake);
  steer(gm, gm.mainplayer->transform().position().x);
}

// Holds the steering button towards the target and lets go once the car is
// within a frame's travel of it (the slide speeds up the longer it is held).
void Autopilot::steer(GameManagerGP& gm, float x) {
  lastStep_ = std::abs(x - lastX_);
  lastX_ = x;
  const float gap = plan_.targetX - x;
  // A step of 0.4 since the last call widens the tolerance to 0.6, so a gap of 0.5 already lets
  // go. With the fixed 0.2 alone, a fast slide could jump across the target and back.
  const bool close = std::abs(gap) <= std::max(kSteerTolerance, lastStep_ * 1.5f);
  const bool goRight = !close && gap > 0;
  const bool goLeft = !close && gap < 0;
  hold(gm, "RightButton", right_, goRight);
  hold(gm, "LeftButton", left_, goLeft);
}

void Autopilot::hold(GameManagerGP& gm, std::string_view name, Ref<Button>& held, bool down) {
  // The ref doubles as the pressed state, so repeated calls with the same wish do nothing.
  if (down == static_cast<bool>(held)) return;
  if (!down) {
    UiSystem::release(*held, false);
    held = nullptr;
    return;
  }
  if (Button* b = findButton(gm.Gameplay_panel.get(), name)) {
    UiSystem::press(*b);
    // Only a press the button accepted is recorded; otherwise held stays empty and the next call
    // tries again.
    if (b->pressed()) held = Ref<Button>(b);
  }
}

void Autopilot::releaseAll() {
  for (Ref<Button>* h : {&left_, &right_, &brake_}) {
    if (Button* b = h->get()) UiSystem::release(*b, false);
    *h = nullptr;
  }
}

}  // namespace rf
