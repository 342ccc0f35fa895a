/*
 * Feeds made-up key, gamepad and stick events to an InputRouter over a small canvas and checks
 * which buttons get pressed, released, clicked or focused. The router finds a control's button by
 * its object name, so the names given here decide whether an event holds a button or falls through
 * to moving the focus. Each button's callbacks add to a tally kept under that name. No frame runs
 * by itself: tests that show or hide things call frame() before they look at the focus.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/InputRouter.hpp"
#include "engine/config/Config.hpp"

namespace rf {
namespace {

using Source = InputRouter::Source;

struct Counts {
  int presses = 0, releases = 0, clicks = 0;
};

// The router works on ui and ui on world, so they are declared in that order and torn down in the
// reverse one.
struct Router : testing::Test {
  World world;
  UiSystem ui{world};
  GameObject* canvas = nullptr;
  std::map<std::string, Counts> counts;
  std::unique_ptr<InputRouter> router;

  void SetUp() override {
    canvas = &world.create("canvas");
    canvas->add<Canvas>();
    canvas->add<RectTransform>();
    // An empty Config leaves the built-in bindings, which the key and button names in the tests
    // rely on.
    router = std::make_unique<InputRouter>(ui, loadBindings(Config()));
  }
  // A page: a full-screen panel that catches pointers, above what was made before it.
  GameObject& page(const std::string& name) {
    GameObject& o = world.create(name, canvas);
    auto& rt = o.add<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the rect over the whole canvas.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    o.add<Image>().color = {0, 0, 0, 0.5f};
    return o;
  }
  Button& button(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject& o = world.create(name, parent ? parent : canvas);
    auto& rt = o.add<RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = {100, 60};
    o.add<Image>();
    Button& b = o.add<Button>();
    // The callbacks keep this reference. That works because a std::map never moves its elements
    // when others are added. Two buttons of one name would share a tally.
    Counts& c = counts[name];
    b.onPress.push_back([&c] { ++c.presses; });
    b.onRelease.push_back([&c] { ++c.releases; });
    b.onClick.push_back([&c] { ++c.clicks; });
    return b;
  }
  // Down and up come with no frame between them, so a bound button gets its press, release and
  // click within this call.
  void key(SDL_Keycode k) {
    router->controlDown({Source::Key, k, 0});
    router->controlUp({Source::Key, k, 0});
  }
};

TEST_F(Router, ABoundKeyHoldsItsButtonWhileDown) {
  Button& left = button("LeftButton", {-400, -250});
  router->controlDown({Source::Key, SDLK_a, 0});
  EXPECT_TRUE(left.pressed());
  // The last argument marks a repeat; the tally must stay at one press however long the key is
  // held.
  router->controlDown({Source::Key, SDLK_a, 0}, true);  // key repeat
  EXPECT_EQ(counts["LeftButton"].presses, 1);
  router->controlUp({Source::Key, SDLK_a, 0});
  EXPECT_FALSE(left.pressed());
  EXPECT_EQ(counts["LeftButton"].releases, 1);
  EXPECT_EQ(counts["LeftButton"].clicks, 1);
}

TEST_F(Router, TwoControlsHoldTwoButtonsAtOnce) {
  Button& left = button("LeftButton", {-400, -250});
  Button& brake = button("BrakeButton", {400, -250});
  router->controlDown({Source::Key, SDLK_LEFT, 0});
  // The 3 is the gamepad's id. padRemoved(3) below lets go only what that pad holds, so the key's
  // hold on the left button survives.
  router->controlDown({Source::PadButton, SDL_CONTROLLER_BUTTON_X, 3});
  EXPECT_TRUE(left.pressed());
  EXPECT_TRUE(brake.pressed());
  router->padRemoved(3);  // unplugged while held: let go without a click
  EXPECT_FALSE(brake.pressed());
  EXPECT_EQ(counts["BrakeButton"].clicks, 0);
  EXPECT_TRUE(left.pressed());
}

TEST_F(Router, HiddenOrDisabledButtonsAreNotPressed) {
  Button& left = button("LeftButton", {-400, -250});
  left.gameObject().setActive(false);
  key(SDLK_a);
  // Shown again, so that the second key press is stopped by interactable alone.
  left.gameObject().setActive(true);
  left.interactable = false;
  key(SDLK_a);
  EXPECT_EQ(counts["LeftButton"].presses, 0);
}

TEST_F(Router, WithoutABoundButtonArrowsMoveTheFocusAndEnterClicks) {
  button("Play", {-200, 0});
  Button& garage = button("Garage", {200, 0});
  Button& settings = button("Settings", {200, -200});
  // This first press only brings the focus up, on Play; had it also moved, Garage would have it
  // already.
  key(SDLK_RIGHT);
  ASSERT_TRUE(router->focused()) << "the first key shows the focus";
  EXPECT_EQ(router->focused()->gameObject().name(), "Play");
  key(SDLK_RIGHT);
  EXPECT_EQ(router->focused(), &garage);
  // Y grows upwards, so Settings at -200 lies straight below Garage at 0.
  key(SDLK_DOWN);
  EXPECT_EQ(router->focused(), &settings);
  key(SDLK_DOWN);
  EXPECT_EQ(router->focused(), &settings) << "nothing further down";
  key(SDLK_RETURN);
  EXPECT_EQ(counts["Settings"].clicks, 1);
  settings.gameObject().setActive(false);
  // The focus on a hidden button is dropped by the next frame, not by hiding it.
  router->frame();
  EXPECT_EQ(router->focused(), nullptr);
}

TEST_F(Router, EnterWithNothingFocusedPressesThePagesFirstButton) {
  button("Steer", {-400, -250});  // the HUD under the page
  key(SDLK_RETURN);
  EXPECT_EQ(counts["Steer"].clicks, 0) << "no page: Enter presses nothing";
  GameObject& pause = page("PausePage");
  button("Resume", {0, 60}, &pause);
  button("Home", {0, -60}, &pause);
  // Pointer use takes the focus away, so this Enter has to pick the first button itself: Resume,
  // made before Home.
  router->pointerUsed();  // even a mouse player pressing Enter gets the first button
  key(SDLK_RETURN);
  EXPECT_EQ(counts["Resume"].clicks, 1);
  EXPECT_EQ(counts["Home"].clicks, 0);
  EXPECT_EQ(counts["Steer"].clicks, 0);
  router->controlDown({Source::PadButton, SDL_CONTROLLER_BUTTON_A, 0});
  router->controlUp({Source::PadButton, SDL_CONTROLLER_BUTTON_A, 0});
  EXPECT_EQ(counts["Resume"].clicks, 2) << "the gamepad's A does the same";
}

TEST_F(Router, KeyboardPlayersSeeTheFocusFromTheMomentAPageOpens) {
  button("Steer", {-400, -250});
  GameObject& pause = page("PausePage");
  Button& resume = button("Resume", {0, 60}, &pause);
  Button& home = button("Home", {0, -60}, &pause);
  // Hidden at first, so that its opening happens later, while the router already knows which
  // device is in use.
  pause.setActive(false);
  // No button here is bound to this key. It only marks the player as one on keys.
  key(SDLK_a);  // driving on keys
  router->frame();
  EXPECT_EQ(router->focused(), nullptr) << "no frame on the HUD while driving";
  pause.setActive(true);
  router->frame();
  EXPECT_EQ(router->focused(), &resume);
  key(SDLK_DOWN);
  EXPECT_EQ(router->focused(), &home);
  // Steer lies down and to the left of Home, so it would be the natural target if the page did not
  // shut it out.
  key(SDLK_LEFT);
  EXPECT_EQ(router->focused(), &home) << "the HUD under the page takes no focus";
  pause.setActive(false);
  router->frame();
  EXPECT_EQ(router->focused(), nullptr);
  router->pointerUsed();  // a mouse player gets no frame
  pause.setActive(true);
  router->frame();
  EXPECT_EQ(router->focused(), nullptr);
}

TEST_F(Router, EscapePausesTheRaceOrGoesBackOnAPage) {
  Button& back = button("BackButton", {-500, 300});
  // Escape is bound to both PauseButton and BackButton. With only the latter on the canvas, the
  // press falls to it.
  key(SDLK_ESCAPE);
  EXPECT_EQ(counts["BackButton"].clicks, 1);
  button("PauseButton", {500, 300});
  key(SDLK_ESCAPE);
  EXPECT_EQ(counts["PauseButton"].clicks, 1) << "the first binding whose button is shown wins";
  EXPECT_EQ(counts["BackButton"].clicks, 1);
  back.gameObject().setActive(false);
}

TEST_F(Router, LosingTheWindowFocusPressesPauseOnlyWhenShown) {
  // With no such button on the canvas yet, losing the focus must simply do nothing.
  router->focusLost();
  Button& pause = button("PauseButton", {500, 300});
  pause.interactable = false;
  router->focusLost();
  EXPECT_EQ(counts["PauseButton"].clicks, 0);
  pause.interactable = true;
  router->focusLost();
  EXPECT_EQ(counts["PauseButton"].clicks, 1);
}

TEST_F(Router, SticksPressOnceAcrossTheThresholdAndReleaseOnReturn) {
  Button& right = button("RightButton", {400, -250});
  const int axis = SDL_CONTROLLER_AXIS_LEFTX;
  // 0.3 is short of the press threshold and 0.9 is past it. 0.45 then keeps the hold because
  // letting go needs a lower value than pressing, so a trembling stick does not press again and
  // again.
  router->axisMoved(1, axis, 0.3f);
  EXPECT_FALSE(right.pressed());
  router->axisMoved(1, axis, 0.9f);
  router->axisMoved(1, axis, 0.45f);  // inside the hysteresis band: still held
  EXPECT_TRUE(right.pressed());
  EXPECT_EQ(counts["RightButton"].presses, 1);
  router->axisMoved(1, axis, 0.0f);
  EXPECT_FALSE(right.pressed());
  Button& left = button("LeftButton", {-400, -250});
  router->axisMoved(1, axis, -1.0f);
  EXPECT_TRUE(left.pressed());
  // One event does both jobs, since a fast stick may never report the centre on its way across.
  router->axisMoved(1, axis, 1.0f);  // straight across: left let go, right held
  EXPECT_FALSE(left.pressed());
  EXPECT_TRUE(right.pressed());
}

}  // namespace
}  // namespace rf
