// The finish view: touching the finish line hands the picture to a camera
// beside the road that keeps the player's car in its sights.
#include <cmath>

#include "engine/scene/RenderModel.hpp"
#include "game/cameras/FinishCamera.hpp"
#include "game/state/PrefKeys.hpp"
#include "tests/game/race/EndFixture.hpp"

namespace rf::test {
namespace {

class FinishView : public EndFixture {
 protected:
  // The camera that draws: the active one with the highest depth.
  const Camera* drawing() {
    const Camera* best = nullptr;
    for (const auto& o : app->world.objects())
      if (const Camera* c = o->get<Camera>(); c && o->activeInScene() && !o->isDestroyed())
        if (!best || c->depth > best->depth) best = c;
    return best;
  }
  // 1: the transform looks straight at the car.
  float aimAtCar(const Transform& t) {
    const Vec3 toCar = gm().Player_car->transform().position() - t.position();
    return glm::dot(t.forward(), glm::normalize(toCar));
  }
};

TEST_F(FinishView, TakesOverAtTheLineAndFollowsTheCar) {
  for (int mode : {keys::TimeMode, keys::FuelMode}) {
    SCOPED_TRACE(mode);
    app.reset();
    drive(mode, 2);
    const Camera* chase = drawing();
    ASSERT_TRUE(chase);
    EXPECT_EQ(chase->gameObject().get<FinishCamera>(), nullptr) << "the chase view while driving";
    const float finishZ = gm().instantiateFinalpoint->transform().position().z;
    const Vec3 at = player().position();
    player().setPosition({at.x, at.y, finishZ - 30.0f});
    for (int i = 0; i < 60 * 5 && !gm().isGameComplete; ++i) frames(1);
    ASSERT_TRUE(gm().isGameComplete);
    frames(1);
    const Camera* view = drawing();
    ASSERT_TRUE(view);
    const auto* aim = view->gameObject().getInParents<FinishCamera>();
    ASSERT_NE(aim, nullptr) << "the finish view draws";
    EXPECT_GT(view->transform().position().z, finishZ) << "it stands past the line";
    // Through the run-out, the banner and the page after it, the view follows the car,
    // which stays in sight a little below the middle of the picture.
    for (int i = 0; i < 6; ++i) {
      EXPECT_GT(aimAtCar(aim->transform()), 0.9999f) << "after " << i << " s";
      EXPECT_GT(aimAtCar(view->transform()), std::cos(glm::radians(view->fieldOfView * 0.4f)));
      seconds(1.0f);
    }
  }
}

}  // namespace
}  // namespace rf::test
