#include "game/road/Car_Traffic_Script.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Ui.hpp"
#include "game/player/MyPlayerScript.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/road/TrafficGenrator.hpp"

namespace rf {

namespace {
constexpr float kBehindLimit = 25.0f;   // removed once the player is this far past
constexpr float kAheadLimit = 1000.0f;  // removed once this far ahead of the player
constexpr float kFlyOffRate = 2.5f;     // fraction of the fly-off offset per second
const Vec3 kFlyOffOffset(20.0f, 20.0f, 5.0f);
constexpr float kCrashLifetime = 3.0f;
constexpr float kStoppedPlayerSpeed = 12.0f;
constexpr float kFarAheadOfStoppedPlayer = 100.0f;
const Vec2 kHealthFlyInPosition(465.0f, -325.0f);

// The traffic of one speed band turns its wheels by the same angle, so the few
// angles of a frame are built once for every car (by the same function, so alike).
Quat wheelTurnFor(float angle) {
  struct Entry {
    uint32_t bits = 0;
    bool filled = false;
    Quat turn = identityRotation();
  };
  static std::array<Entry, 8> memo;
  static size_t next = 0;
  const uint32_t bits = std::bit_cast<uint32_t>(angle);
  for (const Entry& e : memo)
    if (e.filled && e.bits == bits) return e.turn;
  Entry& e = memo[next];
  next = (next + 1) % memo.size();
  e = {bits, true, quatFromEuler(Vec3(angle, 0.0f, 0.0f))};
  return e.turn;
}

bool nearlyEqual(float a, float b) {
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

// The same as `text == word`, for a word written here: the lengths first, then the
// letters as a few integer compares instead of a library call. It runs for every
// contact a car's volumes keep, every step.
template <size_t N>
bool is(const std::string& text, const char (&word)[N]) {
  return text.size() == N - 1 && std::memcmp(text.data(), word, N - 1) == 0;
}

bool spinsWheels(int n) { return n == 2 || n == 3 || n == 4 || n == 6 || n == 8 || n == 10 || n == 12; }
}  // namespace

Car_Traffic_Script::Car_Traffic_Script() {
  expose("FrontGameObjectMethodForTraffic", [this] { FrontGameObjectMethodForTraffic(); });
  expose("FrontGameObjectMethodForPlayer", [this] { FrontGameObjectMethodForPlayer(); });
  expose("healthdown", [this] { healthdown(); });
  expose("IsChangeLaneTrue", [this] { IsChangeLaneTrue(); });
  expose("ResetSpeedRepeat", [this] { ResetSpeedRepeat(); });
}

namespace {
// Every attached car of every world, in attach order; a car leaves it when it is freed.
// Never destroyed itself, so a world torn down at exit still finds it.
std::vector<Car_Traffic_Script*>& registry() {
  static auto* cars = new std::vector<Car_Traffic_Script*>;
  return *cars;
}
}  // namespace

Car_Traffic_Script::~Car_Traffic_Script() { std::erase(registry(), this); }

void Car_Traffic_Script::onAttach() {
  Behaviour::onAttach();
  registry().push_back(this);
}

std::vector<Car_Traffic_Script*> Car_Traffic_Script::live(const World& world) {
  std::vector<Car_Traffic_Script*> out;
  for (Car_Traffic_Script* car : registry()) {
    const GameObject& o = car->gameObject();
    // An object found by its first car behaviour only, as a lookup would.
    if (&o.world() == &world && !o.isDestroyed() && o.activeInScene() && o.get<Car_Traffic_Script>() == car)
      out.push_back(car);
  }
  return out;
}

int Car_Traffic_Script::countedBy(const TrafficGenrator& traffic) {
  return static_cast<int>(
      std::count_if(registry().begin(), registry().end(),
                    [&](const Car_Traffic_Script* car) { return car->countedBy_.get() == &traffic; }));
}

void Car_Traffic_Script::joinTrafficCount() {
  TrafficGenrator* traffic = TrafficGenrator::_instance.get();
  if (!traffic) return;
  traffic->carJoined();
  countedBy_ = traffic;
}

void Car_Traffic_Script::leaveTrafficCount() {
  TrafficGenrator* traffic = TrafficGenrator::_instance.get();
  if (!traffic) return;
  traffic->carLeft();
  if (countedBy_.get() == traffic) countedBy_ = nullptr;
}

PlayerMove* Car_Traffic_Script::playerMove() const {
  GameObject* p = playerPosition.get();
  return p ? p->getInParents<PlayerMove>() : nullptr;
}

void Car_Traffic_Script::onStarted() {
  isCarStop = isChangeLane = false;
  changeLaneTime = 2.0f;
  isLeft = isRight = true;
  orignalSpeed = speed;
  if (GameManagerGP::instance) playerPosition = ObjRef(GameManagerGP::instance->mainplayer.get());
  moveup = false;
  joinTrafficCount();
  // Cars going the player's way have yaw 0, oncoming ones 180.
  const bool oncoming = transform().localEuler().y >= 180.0f;
  if (!oncoming) invokeRepeating("ResetSpeedRepeat", 5.0f, 8.0f);
  if (isCar)
    wheelRotationSpeed = 6.0f;
  else if (isBus)
    wheelRotationSpeed = 5.0f;
  CheckLane();
  if (oncoming) nameFlanksAcrossTheRoad();
}

// The lanes run from low x ("left") to high x across the road whichever way a car
// drives, so an oncoming car's own left flank is the road's right side of it.
void Car_Traffic_Script::nameFlanksAcrossTheRoad() {
  for (Transform* child : transform().children()) {
    GameObject& flank = child->gameObject();
    if (flank.name() == "Left")
      flank.setName("Right");
    else if (flank.name() == "Right")
      flank.setName("Left");
  }
}

void Car_Traffic_Script::CheckLane() {
  lane1x = -5.0f, lane2x = 0.0f, lane3x = 5.0f, lane4x = 10.0f;
  const float x = transform().position().x;
  if (x == lane1x)
    lane1 = true;
  else if (x == lane2x)
    lane2 = true;
  else if (x == lane3x)
    lane3 = true;
  else if (x == lane4x)
    lane4 = true;
}

void Car_Traffic_Script::onFrameStep() {
  if (moveup) flyOff();
  applySpeedBand();
  if (GameManagerGP::gamestarted && !isCarStop) {
    const Transform& tr = transform();
    transform().setPosition(tr.position() + tr.forward() * (speed * 0.5f * world().deltaTime()));
    if (isChangeLane) ChangeLane();
    RotateWheels();
  }
  if (!moveup && shouldBeRemoved()) {
    leaveTrafficCount();
    world().destroy(gameObject());
  }
}

void Car_Traffic_Script::flyOff() {
  const float f = clamp01(kFlyOffRate * world().deltaTime());
  transform().setPosition(transform().position() + kFlyOffOffset * f);
}

// Traffic keeps pace with the player's top speed; above 200 the speed is left alone.
void Car_Traffic_Script::applySpeedBand() {
  const PlayerMove* pm = playerMove();
  if (!pm) return;
  const float m = pm->maxSpeed;
  if (m < 75.0f)
    speed = 50.0f;
  else if (m < 120.0f)
    speed = m - 20.0f;
  else if (m < 200.0f)
    speed = m - 30.0f;
}

bool Car_Traffic_Script::shouldBeRemoved() const {
  if (GameManagerGP::instance && GameManagerGP::instance->isGameComplete) return true;
  const GameObject* p = playerPosition.get();
  if (!p) return false;
  const float playerZ = p->transform().position().z;
  const float z = transform().position().z;
  return playerZ - z > kBehindLimit || z - playerZ > kAheadLimit;
}

void Car_Traffic_Script::ChangeLane() {
  float from = 0.0f, to = 0.0f;
  bool* leaving = nullptr;
  bool* arriving = nullptr;
  if (lane1 && isRight)
    from = lane1x, to = lane2x, leaving = &lane1, arriving = &lane2;
  else if (lane2 && isLeft)
    from = lane2x, to = lane1x, leaving = &lane2, arriving = &lane1;
  else if (lane3 && isRight)
    from = lane3x, to = lane4x, leaving = &lane3, arriving = &lane4;
  else if (lane4 && isLeft)
    from = lane4x, to = lane3x, leaving = &lane4, arriving = &lane3;
  else
    return;  // blocked or off the lanes: wait where it is
  const Vec3 p = transform().position();
  oldPosition = Vec3(from, p.y, p.z);
  newMovePosition = Vec3(to, p.y, p.z);
  changeLaneTimer += world().deltaTime();
  const float progress = clamp01(changeLaneTimer / changeLaneTime);
  const Vec3 now = oldPosition + (newMovePosition - oldPosition) * progress;
  transform().setPosition(now);
  if (nearlyEqual(now.x, to)) {
    isChangeLane = false;
    *leaving = false;
    *arriving = true;
    changeLaneTimer = 0.0f;
    IndicatorOff();
  }
}

void Car_Traffic_Script::RotateWheels() {
  if (!spinsWheels(wheelNumber)) return;
  // Every wheel turns by the same angle, which stays put while the speed does:
  // the rotation is built once and again only for another angle.
  const float angle = wheelRotationSpeed * speed;
  if (std::bit_cast<uint32_t>(angle) != std::bit_cast<uint32_t>(wheelTurnAngle)) {
    wheelTurn = wheelTurnFor(angle);
    wheelTurnAngle = angle;
  }
  for (int i = 0; i < wheelNumber; ++i)
    if (Transform* w = t[i].get()) w->rotate(wheelTurn);
}

void Car_Traffic_Script::IndicatorOn() {
  GameObject* light = nullptr;
  if (lane1)
    light = rightIndicator.get();
  else if (lane2)
    light = leftIndicator.get();
  else if (lane3)
    light = rightIndicator.get();
  else if (lane4)
    light = leftIndicator.get();
  if (light) light->setActive(true);
}

void Car_Traffic_Script::IndicatorOff() {
  GameObject* right = rightIndicator.get();
  GameObject* left = leftIndicator.get();
  if (right && right->activeSelf())
    right->setActive(false);
  else if (left && left->activeSelf())
    left->setActive(false);
}

// A "Left" flank of a car beside this one (this car is on that car's left, so
// that car is on its right) blocks a move towards higher x, a "Right" flank a
// move towards lower x; the player's car blocks both.
void Car_Traffic_Script::sideContact(const Collider& other, bool blocked) {
  const GameObject& o = other.gameObject();
  const bool player = is(o.tag(), "Player");
  if (is(o.name(), "Left") || player) isRight = !blocked;
  if (is(o.name(), "Right") || player) isLeft = !blocked;
}

void Car_Traffic_Script::onTriggerBegin(Collider& other) { sideContact(other, true); }
void Car_Traffic_Script::onTriggerContinue(Collider& other) { sideContact(other, true); }
void Car_Traffic_Script::onTriggerEnd(Collider& other) { sideContact(other, false); }

void Car_Traffic_Script::FrontGameObjectMethodForTraffic() {
  if (GameManagerGP::instance && GameManagerGP::instance->isGameover) isCarStop = true;
  if (isRight || isLeft) {
    IndicatorOn();
    cancelInvoke("IsChangeLaneTrue");
    invoke("IsChangeLaneTrue", 2.0f);
  }
}

void Car_Traffic_Script::FrontGameObjectMethodForPlayer() {
  if (GameManagerGP::instance && GameManagerGP::instance->isGameover) isCarStop = true;
}

void Car_Traffic_Script::IsChangeLaneTrue() { isChangeLane = true; }

// A stopped player should not be left with traffic racing away out of reach.
void Car_Traffic_Script::ResetSpeedRepeat() {
  if (isChangeLane) return;
  const PlayerMove* pm = playerMove();
  const GameObject* p = playerPosition.get();
  if (pm && p && pm->currentSpeed < kStoppedPlayerSpeed &&
      transform().position().z - p->transform().position().z > kFarAheadOfStoppedPlayer) {
    if (speed > 5.0f) speed -= 3.0f;
    return;
  }
  speed = orignalSpeed;
}

void Car_Traffic_Script::onCollisionBegin(Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  moveup = true;
  if (GameObject* effect = gameObject().child(0)) effect->setActive(true);
  world().destroy(gameObject(), kCrashLifetime);
  leaveTrafficCount();
  GameManagerGP* gm = GameManagerGP::instance.get();
  if (!gm) return;
  MyPlayerScript* car = gm->Player_car.get() ? gm->Player_car->get<MyPlayerScript>() : nullptr;
  if (car && car->car_hit_source) car->car_hit_source->play();
  if (car && car->Nos_activated) return;  // a crash under nitro costs nothing
  if (Platform* platform = world().service<Platform>()) platform->vibrate(Vibration::Crash);
  gm->onCrashwithTraffic();
  if (GameObject* container = world().findWithTag("healthcontainer"); container && gm->health_animation) {
    GameObject& flyIn = world().instantiate(gm->health_animation, container);
    if (auto* rect = flyIn.get<RectTransform>()) rect->anchoredPosition = kHealthFlyInPosition;
  }
  invoke("healthdown", 0.4f);
}

void Car_Traffic_Script::healthdown() {
  GameManagerGP* gm = GameManagerGP::instance.get();
  if (!gm) return;
  if (Image* bar = gm->healthbar.get()) bar->setFillAmount(bar->fillAmount() - 0.25f);
}

void Car_Traffic_Script::reflect(FieldVisitor& v) {
  RF_FIELD(v, speed);
  RF_FIELD(v, lane1x);
  RF_FIELD(v, lane2x);
  RF_FIELD(v, lane3x);
  RF_FIELD(v, lane4x);
  RF_FIELD(v, isCar);
  RF_FIELD(v, isBus);
  RF_FIELD(v, isLeft);
  RF_FIELD(v, isRight);
  RF_FIELD(v, lane1);
  RF_FIELD(v, lane2);
  RF_FIELD(v, lane3);
  RF_FIELD(v, lane4);
  for (int i = 0; i < kMaxWheels; ++i) reflectRef(v, "t" + std::to_string(i + 1), t[i]);
  RF_FIELD(v, orignalSpeed);
  RF_FIELD(v, wheelNumber);
  RF_FIELD(v, wheelRotationSpeed);
  RF_FIELD(v, newMovePosition);
  RF_FIELD(v, oldPosition);
  RF_FIELD(v, changeLaneTime);
  RF_FIELD(v, changeLaneTimer);
  RF_FIELD(v, isCarStop);
  RF_FIELD(v, isChangeLane);
  RF_REF(v, rightIndicator);
  RF_REF(v, leftIndicator);
  RF_REF(v, playerPosition);
  RF_FIELD(v, moveup);
}

}  // namespace rf
