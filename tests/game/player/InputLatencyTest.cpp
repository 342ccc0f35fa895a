// A press reaches the car in the frame that reads it: the shell queues pointer
// events (or presses a button for a key or gamepad) before the world's frame, the
// frame's input phase hands them to the button, and the driving step of the same
// frame moves the car, so the picture drawn after that frame shows the change.
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/state/PrefKeys.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace rf::test {
namespace {

class InputLatency : public RaceFixture {
 protected:
  void SetUp() override {
    startRace(keys::FreeMode, 0);
    startDriving();
    app->ui.setScreenSize({1280, 720});
  }
  Button& hudButton(const char* name) {
    GameObject* o = app->world.find(name);
    EXPECT_TRUE(o) << name;
    return *o->get<Button>();
  }
  Vec2 centreOf(const char* name) {
    const ScreenRect r = app->ui.rectOf(hudButton(name).gameObject());
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
};

TEST_F(InputLatency, ATouchSteersInTheFrameThatReadsIt) {
  const float x = player().position().x;
  app->ui.pointerDown(1, centreOf("RightButton"));
  EXPECT_FALSE(move().rightPressed) << "nothing happens before the frame";
  frames(1);
  EXPECT_TRUE(move().rightPressed);
  EXPECT_GT(player().position().x, x) << "the car moved in the same frame";
  app->ui.pointerUp(1, centreOf("RightButton"));
  frames(1);
  EXPECT_FALSE(move().rightPressed);
}

TEST_F(InputLatency, AKeyOrGamepadPressBrakesInTheSameFrame) {
  // Keys and gamepads press the on-screen button directly, before the frame runs.
  const float top = move().maxSpeed;
  UiSystem::press(hudButton("BrakeButton"));
  frames(1);
  EXPECT_TRUE(move().isBrake);
  EXPECT_LT(move().maxSpeed, top) << "the brake bit in the same frame";
  UiSystem::release(hudButton("BrakeButton"), true);
  frames(1);
  EXPECT_FALSE(move().isBrake);
}

}  // namespace
}  // namespace rf::test
