/*
 * Checks that a PictureKey, made from the gathered view, the look, the pattern detail and the
 * frame size, differs exactly when the picture would look different. Picture builds a small world
 * and computes its key on demand; the tests take a key, change one thing and compare. A key that
 * misses a change would leave a stale picture, and one that changes too easily would cause
 * needless redraws.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/PictureKey.hpp"

namespace rf {
namespace {

// A picture camera looking at a small road (its subject) with a car box on it,
// and a box elsewhere in the world that the picture never shows.
struct Picture {
  World world;
  GameObject* eye = nullptr;
  GameObject* road = nullptr;
  GameObject* car = nullptr;
  GameObject* elsewhere = nullptr;
  RenderSettings look;
  int detail = 0, width = 290, height = 210;

  Picture() {
    road = &world.create("road");
    auto& asphalt = road->add<MeshRenderer>();
    asphalt.shape = Shape::Plane;
    asphalt.size = {12, 1, 60};
    // The car is a child of the road, which brings it into the subject; the box called elsewhere
    // has no such parent.
    car = &world.create("car", road);
    car->transform().setLocalPosition({2, 0.5f, 20});
    car->add<MeshRenderer>().material.color = {0.9f, 0.2f, 0.1f, 1};
    elsewhere = &world.create("elsewhere");
    elsewhere->transform().setPosition({0, 0.5f, 25});
    elsewhere->add<MeshRenderer>();
    eye = &world.create("eye");
    eye->transform().setPosition({6, 5, 2});
    eye->transform().setEuler({16, -20, 0});
    eye->add<Camera>();
  }
  void wait(float seconds) {
    // Time advances in steps of 0.05 s, so waiting 0.6 s runs about twelve world frames rather
    // than one long one.
    for (float t = 0; t < seconds; t += 0.05f) world.frame(0.05f);
  }
  PictureKey key() {
    SceneView view;
    // Passing road as the last argument limits the gathered objects to that subtree, which is why
    // moving the outside box leaves the key alone.
    gatherSceneFrom(world, eye->get<Camera>(), look, static_cast<float>(width) / static_cast<float>(height),
                    view, road);
    return PictureKey(view, look, detail, width, height);
  }
};

TEST(PictureKey, ChangesWithWhatThePictureShowsAndOnlyWithThat) {
  struct Case {
    const char* what;
    std::function<void(Picture&)> change;
    bool redraw;
  };
  const Case cases[] = {
      {"nothing", [](Picture&) {}, false},
      {"a box outside the subject moves",
       [](Picture& p) {
         p.elsewhere->transform().translate({1, 0, 0});
       },
       false},
      {"the car moves along the road",
       [](Picture& p) {
         p.car->transform().translate({0, 0, 0.01f});
       },
       true},
      {"the car changes colour", [](Picture& p) { p.car->get<MeshRenderer>()->material.color.g = 0.3f; },
       true},
      {"time passes", [](Picture& p) { p.wait(0.6f); }, false},
      {"its lamp blinks off",
       [](Picture& p) {
         // The case before waits equally long without a blink rate and expects no redraw, so here
         // the blink must make the difference, not the time.
         p.car->get<MeshRenderer>()->material.blinkRate = 1;
         p.wait(0.6f);
       },
       true},
      {"the car is hidden", [](Picture& p) { p.car->setActive(false); }, true},
      {"the camera turns",
       [](Picture& p) {
         p.eye->transform().setEuler({16, -21, 0});
       },
       true},
      {"the camera widens", [](Picture& p) { p.eye->get<Camera>()->fieldOfView += 1; }, true},
      {"the fog comes closer", [](Picture& p) { p.look.fogStart -= 1; }, true},
      {"the sky changes", [](Picture& p) { p.look.skyTop.b -= 0.1f; }, true},
      {"the sun shows", [](Picture& p) { p.look.sunDisc = Vec3(1.0f); }, true},
      {"the pattern detail drops", [](Picture& p) { p.detail = 1; }, true},
      {"the frame grows", [](Picture& p) { p.width += 1; }, true},
  };
  for (const Case& c : cases) {
    // A new Picture for each case keeps earlier changes from adding up.
    Picture p;
    const PictureKey before = p.key();
    ASSERT_FALSE(before.empty());
    c.change(p);
    EXPECT_EQ(p.key() != before, c.redraw) << c.what;
  }
}

TEST(PictureKey, ASceneLightThatTurnsRedrawsThePicture) {
  Picture p;
  // The light is not under the road, yet its direction shades the subject, so it has to count in
  // the key.
  GameObject& sun = p.world.create("sun");
  sun.add<Light>();
  sun.transform().setEuler({50, 30, 0});
  const PictureKey before = p.key();
  sun.transform().setEuler({50, 31, 0});
  EXPECT_NE(p.key(), before);
}

}  // namespace
}  // namespace rf
