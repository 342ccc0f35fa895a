// The prompts the buttons show: which key and pad control each binding names,
// and which device the player used last.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/InputRouter.hpp"
#include "app/desktop/Prompts.hpp"
#include "engine/config/Config.hpp"

namespace rf {
namespace {

using Pad = InputPrompts::Pad;
using Source = InputRouter::Source;

// A binding may hold several controls but a prompt shows one: LeftButton is on the left arrow and
// A, and the arrow is shown. Two bindings may also show the same key, as Pause and Back do with
// Esc.
TEST(Prompts, TheBuiltInBindingsShowTheControlsAPlayerReachesForFirst) {
  InputPrompts prompts;
  publishPrompts(loadBindings(Config()), prompts);
  const struct {
    const char* button;
    const char* key;
    Pad pad;
  } cases[] = {
      {"LeftButton", "←", Pad::DpadLeft}, {"RightButton", "→", Pad::DpadRight},
      {"BrakeButton", "Space", Pad::RT},  // bound to X and both triggers: the trigger shows
      {"HornButton", "H", Pad::RB},       {"PauseButton", "Esc", Pad::Start},
      {"BackButton", "Esc", Pad::B},      {"QuitButton", "Esc", Pad::B},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    const InputPrompts::Prompt* p = prompts.promptFor(c.button);
    // promptFor gives null for an unknown name, so the test stops here before the pointer is read.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->key, c.key);
    EXPECT_EQ(p->pad, c.pad);
  }
  EXPECT_EQ(prompts.promptFor("Play"), nullptr) << "a button no control presses has no prompt";
}

TEST(Prompts, TheUsersBindingsAndAControlLeftWithoutAPadShowAsTheyAre) {
  Config config;
  // A list in the user's text replaces the built-in one for that button and device only. The empty
  // gamepad list therefore leaves the horn with no pad control, while its key becomes F.
  ASSERT_TRUE(
      config.loadText("[input.keys]\nHornButton = [\"F\"]\n[input.gamepad]\nHornButton = []\n"
                      "BrakeButton = [\"a\", \"lefty+\"]\n",
                      "user.toml"));
  const InputBindings in = loadBindings(config);
  InputPrompts prompts;
  publishPrompts(in, prompts);
  EXPECT_EQ(prompts.promptFor("HornButton")->key, "F");
  EXPECT_EQ(prompts.promptFor("HornButton")->pad, Pad::None);
  EXPECT_EQ(prompts.promptFor("BrakeButton")->pad, Pad::A) << "a face button before a stick";
}

// The version lets a reader notice changed prompts without comparing them, so it must stand still
// when the same bindings are published again.
TEST(Prompts, ARepublishOfTheSameBindingsChangesNothingAChangedOneMovesTheVersion) {
  InputBindings in = loadBindings(Config());
  InputPrompts prompts;
  publishPrompts(in, prompts);
  const uint32_t before = prompts.version();
  publishPrompts(in, prompts);
  EXPECT_EQ(prompts.version(), before);
  // Only one key of one binding changes, and that alone must be enough to move the version.
  for (Binding& b : in.bindings)
    if (b.button == "HornButton") b.keys = {SDLK_j};
  publishPrompts(in, prompts);
  EXPECT_GT(prompts.version(), before);
  EXPECT_EQ(prompts.promptFor("HornButton")->key, "J");
}

// The router is given a pointer to prompts, so prompts is declared first and outlives it.
struct PromptSwitching : testing::Test {
  World world;
  UiSystem ui{world};
  InputPrompts prompts;
  InputRouter router{ui, loadBindings(Config())};
  void SetUp() override { router.setPrompts(&prompts); }
};

TEST_F(PromptSwitching, TheLastDeviceUsedDecidesAndTheMouseGoesBackToKeys) {
  EXPECT_EQ(prompts.device(), InputPrompts::Device::Keys) << "keys until a pad is touched";
  // The steps share one router and run in order. Each names the other device than the step before
  // it, starting from keys, so every step proves a real switch; a reordering that puts two alike
  // together would lose that.
  const struct {
    const char* what;
    std::function<void(InputRouter&)> act;
    InputPrompts::Device device;
  } steps[] = {
      {"pad button",
       [](InputRouter& r) {
         r.controlDown({Source::PadButton, SDL_CONTROLLER_BUTTON_A, 1});
       },
       InputPrompts::Device::Gamepad},
      {"key",
       [](InputRouter& r) {
         r.controlDown({Source::Key, SDLK_h, 0});
       },
       InputPrompts::Device::Keys},
      {"trigger pulled", [](InputRouter& r) { r.axisMoved(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f); },
       InputPrompts::Device::Gamepad},
      {"mouse click", [](InputRouter& r) { r.pointerUsed(); }, InputPrompts::Device::Keys},
      {"stick pushed", [](InputRouter& r) { r.axisMoved(1, SDL_CONTROLLER_AXIS_LEFTX, -0.8f); },
       InputPrompts::Device::Gamepad},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(router);
    EXPECT_EQ(prompts.device(), s.device);
  }
}

TEST_F(PromptSwitching, AStickRestingUnderTheThresholdDoesNotTakeThePromptsFromTheKeys) {
  // Both values are too small to press anything. A worn stick that never rests at zero would
  // otherwise keep flipping the prompts while the player uses the keys.
  router.axisMoved(1, SDL_CONTROLLER_AXIS_LEFTX, 0.2f);
  router.axisMoved(1, SDL_CONTROLLER_AXIS_LEFTY, -0.3f);
  EXPECT_EQ(prompts.device(), InputPrompts::Device::Keys);
}

TEST_F(PromptSwitching, AControlTakenByTheControlsPageStillSwitchesTheDevice) {
  // Returning true takes the control away from the buttons. The device must be noted all the same,
  // or the controls page would show key prompts to someone pressing a gamepad.
  router.setInterceptor([](const InputRouter::Control&) { return true; });
  router.controlDown({Source::PadButton, SDL_CONTROLLER_BUTTON_Y, 1});
  EXPECT_EQ(prompts.device(), InputPrompts::Device::Gamepad);
}

}  // namespace
}  // namespace rf
