/*
 * Each frame checks that the car's own PlayerMove is enabled and that the current driver is
 * braking, then lays a mark and sets the game time the next one must wait for. The interval is
 * refreshed after that check, so each wait uses the speed seen on the frame before.
 */
#include "game/player/CreateSkidMark.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/player/PlayerMove.hpp"

namespace rf {

CreateSkidMark::CreateSkidMark() {
  expose("GenrateSkidMarks", [this] { GenrateSkidMarks(); });
}

float CreateSkidMark::intervalFor(float speed) {
  if (speed < 8.0f) return 0.06f;
  if (speed < 20.0f) return 0.001f;
  return 0.0f;  // one mark per frame
}

void CreateSkidMark::onStarted() {
  // A PlayerMove among the parents replaces whatever the scene put in player; without one the
  // scene's reference stays.
  if (PlayerMove* move = gameObject().getInParents<PlayerMove>()) player = &move->transform();
  if (!itsPosition) itsPosition = &transform();
  rate = 0.0f;
  rateDifference = 0.02f;
}

void CreateSkidMark::onFrameStep() {
  const PlayerMove* move = player ? player->gameObject().get<PlayerMove>() : nullptr;
  const PlayerMove* driver = PlayerMove::_instance.get();
  const float now = static_cast<float>(world().time().gameTime);
  // The comparison is strict, so even with a zero interval game time has to advance before the
  // next mark.
  if (move && move->enabled() && driver && driver->isBrake && now > rate) {
    rate = now + rateDifference;
    GenrateSkidMarks();
  }
  if (driver) rateDifference = intervalFor(driver->currentSpeed);
}

void CreateSkidMark::GenrateSkidMarks() {
  if (!skidMark || !itsPosition) return;
  const Quat flat = quatFromEuler(Vec3(90.0f, 0.0f, 0.0f));  // lying on the road
  GameObject& mark = world().instantiate(skidMark, itsPosition->position(), flat);
  mark.setActive(true);
  tempskid = &mark;
  const PlayerMove* driver = PlayerMove::_instance.get();
  // Marks laid at a speed of 6 or more, or with no driver, keep the template's own colour.
  if (!driver || driver->currentSpeed >= kFaintBelow) return;
  if (MeshRenderer* look = mark.getInChildren<MeshRenderer>(true))
    look->material.color = Vec4(1, 1, 1, kFaintAlpha);
}

void CreateSkidMark::reflect(FieldVisitor& v) {
  reflectRef(v, "itsPosition", itsPosition);
  reflectRef(v, "player", player);
  reflectRef(v, "tempskid", tempskid);
  v.field("rate", rate);
  v.field("rateDifference", rateDifference);
}

}  // namespace rf
