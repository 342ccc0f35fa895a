/*
 * Checks how key and gamepad names become the SDL codes that a button is bound to. The add
 * functions fill a Binding and hand back the names they do not know, while loadBindings starts
 * from built-in lists and lays the configuration over them.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/Bindings.hpp"
#include "engine/config/Config.hpp"

namespace rf {
namespace {

// The pointer leads into the given bindings and is valid only as long as they are; null means the
// button has no binding.
const Binding* find(const InputBindings& in, const std::string& button) {
  for (const Binding& b : in.bindings)
    if (b.button == button) return &b;
  return nullptr;
}

TEST(Bindings, KeyNamesAreSdlNamesAndUnknownOnesAreReported) {
  Binding b;
  const auto bad = addKeys(b, {"Left", "A", "Space", "Escape", "Nope", ""});
  // The known names keep their order, and a bad one between them does not stop the rest. An empty
  // name counts as bad.
  EXPECT_EQ(b.keys, (std::vector<int>{SDLK_LEFT, SDLK_a, SDLK_SPACE, SDLK_ESCAPE}));
  EXPECT_EQ(bad, (std::vector<std::string>{"Nope", ""}));
}

TEST(Bindings, GamepadControlsAreButtonsOrAxesWithADirection) {
  Binding b;
  const auto bad = addPadControls(b, {"a", "dpleft", "leftx-", "leftx+", "lefttrigger", "wheel"});
  EXPECT_EQ(b.padButtons, (std::vector<int>{SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_LEFT}));
  // An axis and its direction share one number: twice the axis, plus 1 for the positive side. The
  // left trigger is axis 4, so it gives 9; written without a sign it counts as positive.
  EXPECT_EQ(b.padAxes, (std::vector<int>{SDL_CONTROLLER_AXIS_LEFTX * 2, SDL_CONTROLLER_AXIS_LEFTX * 2 + 1,
                                         SDL_CONTROLLER_AXIS_TRIGGERLEFT * 2 + 1}));
  EXPECT_EQ(bad, (std::vector<std::string>{"wheel"}));
}

TEST(Bindings, TheUsersFileReplacesOneButtonsListAndAddsNewButtons) {
  Config config;
  // Keys and gamepad controls are replaced separately, each list as a whole. LeftButton gets new
  // keys only, RightButton new gamepad controls only, and Boost is not a built-in button.
  ASSERT_TRUE(config.loadText(R"(
[input]
pauseButton = "PauseBtn"
[input.keys]
LeftButton = ["J"]
Boost = ["B"]
[input.gamepad]
RightButton = ["dpright"]
)",
                              "user.toml"));
  const InputBindings in = loadBindings(config);
  ASSERT_TRUE(find(in, "LeftButton"));
  EXPECT_EQ(find(in, "LeftButton")->keys, (std::vector<int>{SDLK_j}));
  EXPECT_FALSE(find(in, "LeftButton")->padButtons.empty()) << "the gamepad list stays built-in";
  EXPECT_EQ(find(in, "RightButton")->padButtons, (std::vector<int>{SDL_CONTROLLER_BUTTON_DPAD_RIGHT}));
  // The new list names a button and no axis, so the built-in stick direction must go as well.
  EXPECT_TRUE(find(in, "RightButton")->padAxes.empty());
  ASSERT_TRUE(find(in, "Boost"));
  EXPECT_EQ(find(in, "Boost")->keys, (std::vector<int>{SDLK_b}));
  EXPECT_EQ(in.pauseButton, "PauseBtn");
}

TEST(Bindings, BuiltInsCoverTheRaceButtonsAndTheBackButton) {
  const InputBindings in = loadBindings(Config());
  for (const char* button :
       {"LeftButton", "RightButton", "BrakeButton", "HornButton", "PauseButton", "BackButton"}) {
    const Binding* b = find(in, button);
    ASSERT_TRUE(b) << button;
    EXPECT_FALSE(b->keys.empty()) << button;
    // A button may be reached by a gamepad button or by an axis; one of the two is enough.
    EXPECT_FALSE(b->padButtons.empty() && b->padAxes.empty()) << button;
  }
}

}  // namespace
}  // namespace rf
