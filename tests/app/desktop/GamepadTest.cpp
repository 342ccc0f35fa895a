// A real SDL gamepad event path, with SDL's virtual joystick standing in for a pad.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/ControllerEvents.hpp"
#include "app/desktop/Gamepads.hpp"
#include "app/desktop/InputRouter.hpp"
#include "engine/config/Config.hpp"

namespace rf {
namespace {

// Joins a virtual pad to a small interface with one button, so a press travels the whole way: SDL
// event, routeControllerEvent, the router's bindings, and the button named RightButton. The tests
// are skipped where SDL cannot start or offers no virtual joystick.
class VirtualPad : public testing::Test {
 protected:
  void SetUp() override {
    if (SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device_ < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    GameObject& canvas = world.create("Canvas");
    canvas.add<Canvas>();
    canvas.add<RectTransform>();
    // The name is what ties this object to the built-in binding, which loadBindings supplies from
    // an empty configuration.
    GameObject& o = world.create("RightButton", &canvas);
    o.add<RectTransform>();
    o.add<Image>();
    right = &o.add<Button>();
    router = std::make_unique<InputRouter>(ui, loadBindings(Config()));
    pump();  // the pad is plugged in: the router's pads open it
  }
  void TearDown() override {
    // The pads are closed while SDL is still running, since SDL_Quit would leave them with dead
    // handles. This also runs after a skipped SetUp, hence the check on the device below.
    pads.reset();
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    SDL_Quit();
  }
  void pump() {
    // SDL reads the virtual pad's state only when asked. Without this update a changed button
    // would produce no event for the loop below.
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) routeControllerEvent(e, *pads, *router);
  }
  void setButton(SDL_GameControllerButton b, bool down) {
    // The attach call gave a device index, while SDL finds an open joystick by its instance id.
    // The lookup succeeds only if the pads opened the device in an earlier pump().
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
    ASSERT_TRUE(joy) << SDL_GetError();
    SDL_JoystickSetVirtualButton(joy, b, down ? 1 : 0);
    pump();
  }

  // The order matters: the interface refers to the world and the router to the interface, and
  // members are destroyed in reverse.
  World world;
  UiSystem ui{world};
  std::unique_ptr<Gamepads> pads = std::make_unique<Gamepads>();
  std::unique_ptr<InputRouter> router;
  Button* right = nullptr;
  int device_ = -1;
};

TEST_F(VirtualPad, TheDpadHoldsTheBoundHudButtonWhileDown) {
  setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  EXPECT_TRUE(right->pressed());
  setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  EXPECT_FALSE(right->pressed());
}

TEST_F(VirtualPad, UnpluggingThePadLetsGoOfWhatItHeld) {
  setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  ASSERT_TRUE(right->pressed());
  SDL_JoystickDetachVirtual(device_);
  // Tells TearDown that the device is already gone, so it is not detached a second time.
  device_ = -1;
  // No release is ever sent for the button. The removal event alone has to let go of it.
  pump();
  EXPECT_FALSE(right->pressed());
}

TEST_F(VirtualPad, APadButtonTurnsThePromptsToTheGamepadAndAKeyTurnsThemBack) {
  InputPrompts prompts;
  router->setPrompts(&prompts);
  // The prompts must still show the gamepad after the release; only input from another device
  // turns them.
  setButton(SDL_CONTROLLER_BUTTON_A, true);
  setButton(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(prompts.device(), InputPrompts::Device::Gamepad);
  router->controlDown({InputRouter::Source::Key, SDLK_LEFT, 0});
  EXPECT_EQ(prompts.device(), InputPrompts::Device::Keys);
}

// A pad whose motors report to the test, as SDL's virtual joystick lets one.
struct MotorLog {
  std::vector<std::pair<uint16_t, uint16_t>> rumbles;
  // Static because SDL calls it through a plain C function pointer; self is the userdata pointer
  // set in the description. Returning 0 tells SDL that the rumble worked.
  static int rumble(void* self, uint16_t low, uint16_t high) {
    static_cast<MotorLog*>(self)->rumbles.emplace_back(low, high);
    return 0;
  }
};

TEST(PadRumble, EachVibrationReachesThePadsMotorsWithItsOwnStrength) {
  if (SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
  MotorLog motors;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.userdata = &motors;
  desc.Rumble = &MotorLog::rumble;
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  {
    // The inner block closes the pads before the device is detached and SDL quits.
    Gamepads pads;
    // No events are pumped in this test, so the pad that is already attached has to be opened
    // directly.
    pads.openAll();
    ASSERT_EQ(pads.count(), 1u);
    pads.rumble(Vibration::Crash);
    pads.rumble(Vibration::NearMiss);
  }
  SDL_JoystickDetachVirtual(device);
  SDL_Quit();
  // More than two entries are allowed, but the first two must be the crash and the near miss, in
  // the order of the calls.
  ASSERT_GE(motors.rumbles.size(), 2u);
  const auto crash = motors.rumbles[0], nearMiss = motors.rumbles[1];
  EXPECT_EQ(crash, std::make_pair(Gamepads::rumbleFor(Vibration::Crash).low,
                                  Gamepads::rumbleFor(Vibration::Crash).high));
  // Adds both motors together: the crash must exceed twice the near miss. The near miss still has
  // to move the high-frequency motor, and it ends sooner.
  EXPECT_GT(crash.first + crash.second,
            2 * (nearMiss.first + nearMiss.second));  // a crash is felt far harder
  EXPECT_GT(nearMiss.second, 0);
  EXPECT_LT(Gamepads::rumbleFor(Vibration::NearMiss).ms, Gamepads::rumbleFor(Vibration::Crash).ms);
}

}  // namespace
}  // namespace rf
