// Rebinding on the controls page: taken, refused, kept for the next launch, reset.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/desktop/Rebinding.hpp"
#include "engine/config/Config.hpp"
#include "engine/prefs/PrefStore.hpp"

namespace rf {
namespace {

using Source = InputRouter::Source;
using Control = InputRouter::Control;

// The horn's key differs from the built-in H, so the tests can tell the user's configuration from
// the program's defaults.
const char* const kUserFile = R"(
[input.keys]
HornButton = ["K"]
)";

// One launch of the window's input: the configuration's bindings with the
// stored changes, the router, and the rebinder in front of it.
struct Launch {
  Launch(World& world, UiSystem& ui, PrefStore& prefs) {
    Config config;
    config.loadText(kUserFile, "user.toml");
    InputBindings bindings = loadBindings(config);
    // Copied before the stored changes go in: this is the state that a reset returns to.
    InputBindings configured = bindings;
    ControlRebinder::applyStored(bindings, prefs);
    router = std::make_unique<InputRouter>(ui, std::move(bindings));
    // The bindings were moved into the router above, so the rebinder takes them from there.
    // Working on the router's own list is what makes a new key count at once.
    rebinder = std::make_unique<ControlRebinder>(std::move(configured), router->bindings(), prefs);
    // The callback holds this, so a Launch must stay where it was built. While a rebind waits,
    // capture takes the control and the router presses nothing with it.
    router->setInterceptor([this](const Control& c) { return rebinder->capture(c); });
    (void)world;
  }
  void press(Control c) {
    router->controlDown(c);
    router->controlUp(c);
  }
  const ControlSettings::Action& action(const std::string& button) const {
    // Static, so that the returned reference outlives the call. It is good only until the next
    // call, which overwrites the list; read one action before asking for another.
    static std::vector<ControlSettings::Action> last;
    last = rebinder->actions();
    for (const auto& a : last)
      if (a.button == button) return a;
    ADD_FAILURE() << "no action " << button;
    return last.front();
  }
  std::unique_ptr<InputRouter> router;
  std::unique_ptr<ControlRebinder> rebinder;
};

// The store and the click counts live here rather than in Launch. Building a second Launch on the
// same store therefore plays a restart of the game, and the counts run on across it.
struct Rebinding : testing::Test {
  World world;
  UiSystem ui{world};
  std::unique_ptr<PrefStore> prefs = makeMemoryPrefStore();
  GameObject* canvas = nullptr;
  std::map<std::string, int> clicks;

  void SetUp() override {
    canvas = &world.create("canvas");
    canvas->add<Canvas>();
    canvas->add<RectTransform>();
    // The race's HUD as the keys see it.
    float x = -500;
    // The names must match the bindings, since that is how a control finds its button. They stand
    // in one row 150 apart: x is raised before use, so the first sits at -350 and the last at 250.
    for (const char* name : {"LeftButton", "RightButton", "BrakeButton", "HornButton", "PauseButton"}) {
      GameObject& o = world.create(name, canvas);
      auto& rt = o.add<RectTransform>();
      rt.anchoredPosition = {x += 150, -250};
      o.add<Image>();
      o.add<Button>().onClick.push_back([this, n = std::string(name)] { ++clicks[n]; });
    }
  }
  static Control key(SDL_Keycode k) { return {Source::Key, k, 0}; }
};

TEST_F(Rebinding, ARebindingIsUsedAtOnceAndAfterARestart) {
  {
    // The inner block ends the first launch before the second is built, so what the second knows
    // can only come from the store.
    Launch game(world, ui, *prefs);
    game.rebinder->beginRebind("LeftButton");
    EXPECT_EQ(game.rebinder->rebinding(), "LeftButton");
    game.press(key(SDLK_j));
    EXPECT_EQ(clicks["LeftButton"], 0) << "the key pressed to bind does not steer";
    EXPECT_EQ(game.rebinder->rebinding(), "");
    EXPECT_EQ(game.rebinder->message(), "Steer left: J");
    EXPECT_EQ(game.action("LeftButton").keys, "J");
    game.press(key(SDLK_j));
    EXPECT_EQ(clicks["LeftButton"], 1);
    game.press(key(SDLK_LEFT));
    EXPECT_EQ(clicks["LeftButton"], 1) << "the old key no longer steers";
  }
  // The change is stored under the button's name and device, as the readable name of the control.
  EXPECT_EQ(prefs->getString("binding.LeftButton.key"), "J");
  Launch next(world, ui, *prefs);
  EXPECT_EQ(next.action("LeftButton").keys, "J");
  next.press(key(SDLK_j));
  // One click from the first launch and one from this.
  EXPECT_EQ(clicks["LeftButton"], 2);
  EXPECT_EQ(next.action("RightButton").keys, "Right, D") << "the others keep theirs";
}

TEST_F(Rebinding, AControlOfAnotherActionOrAReservedOneIsRefusedWithAReason) {
  Launch game(world, ui, *prefs);
  struct Case {
    const char* button;
    Control control;
    const char* message;
  };
  // Refusals come in two kinds: a control that another action holds, and one kept for fullscreen
  // or for moving through pages. K counts as the horn's only because of the user's file.
  const Case cases[] = {
      {"LeftButton", key(SDLK_d), "D is already used for Steer right; press another"},
      {"BrakeButton", key(SDLK_k), "K is already used for Horn; press another"},
      {"HornButton", key(SDLK_F11), "F11 switches fullscreen; press another"},
      {"BackButton", key(SDLK_RETURN), "Return moves through the pages; press another"},
      {"BackButton",
       {Source::PadButton, SDL_CONTROLLER_BUTTON_A, 0},
       "A moves through the pages; press another"},
      {"PauseButton",
       {Source::PadButton, SDL_CONTROLLER_BUTTON_X, 0},
       "X is already used for Brake; press another"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    game.rebinder->beginRebind(c.button);
    game.press(c.control);
    EXPECT_EQ(game.rebinder->message(), c.message);
    EXPECT_EQ(game.rebinder->rebinding(), c.button) << "still waiting for another";
    // A refusal leaves the rebind waiting, so it is ended here before the next case begins its
    // own.
    game.rebinder->cancelRebind();
  }
  EXPECT_TRUE(prefs->entries().empty()) << "nothing refused is stored";
  EXPECT_EQ(game.action("LeftButton").keys, "Left, A");
  // Escape on a race key: pages and the race never show at once, so it may be shared.
  game.rebinder->beginRebind("BackButton");
  game.press(key(SDLK_p));
  EXPECT_EQ(game.action("BackButton").keys, "P");
}

TEST_F(Rebinding, EscapeKeepsTheOldBindingAndAGamepadControlReplacesOnlyThePadList) {
  Launch game(world, ui, *prefs);
  game.rebinder->beginRebind("BrakeButton");
  // Escape would click PauseButton, which is on the canvas. During a rebind it only cancels, so it
  // cannot be bound this way.
  game.press(key(SDLK_ESCAPE));
  EXPECT_EQ(game.rebinder->rebinding(), "");
  EXPECT_EQ(game.rebinder->message(), "Brake is unchanged");
  EXPECT_EQ(clicks["PauseButton"], 0) << "the cancelling Escape pauses nothing";
  game.rebinder->beginRebind("BrakeButton");
  // A full push is captured as a direction, here "righty+". The return to zero matters: the next
  // push has to cross the threshold afresh to press the brake.
  game.router->axisMoved(0, SDL_CONTROLLER_AXIS_RIGHTY, 1.0f);
  game.router->axisMoved(0, SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);
  EXPECT_EQ(game.action("BrakeButton").pad, "Right stick down");
  EXPECT_EQ(game.action("BrakeButton").keys, "Space, S, Down");
  EXPECT_EQ(prefs->getString("binding.BrakeButton.pad"), "righty+");
  game.router->axisMoved(0, SDL_CONTROLLER_AXIS_RIGHTY, 1.0f);
  // Still zero with the stick held over: a button clicks when its control is let go, not when it
  // goes down.
  EXPECT_EQ(clicks["BrakeButton"], 0);
  game.router->axisMoved(0, SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);
  EXPECT_EQ(clicks["BrakeButton"], 1);
}

TEST_F(Rebinding, TheUsersFileIsShownAndResetGoesBackToItForThisAndTheNextLaunch) {
  {
    Launch game(world, ui, *prefs);
    EXPECT_EQ(game.action("HornButton").keys, "K") << "the user's file holds";
    game.rebinder->beginRebind("HornButton");
    game.press(key(SDLK_u));
    game.rebinder->beginRebind("LeftButton");
    // Changes a pad list as well as a key list, so the reset has to restore both kinds.
    game.press({Source::PadButton, SDL_CONTROLLER_BUTTON_Y, 0});
    EXPECT_EQ(game.action("HornButton").keys, "U");
    game.rebinder->resetToDefaults();
    // K rather than H: the reset goes back to the user's file, not to the built-in keys.
    EXPECT_EQ(game.action("HornButton").keys, "K");
    EXPECT_EQ(game.action("LeftButton").pad, "D-pad left, Stick left");
    EXPECT_EQ(game.rebinder->message(), "Controls are back to their defaults");
  }
  // Had the reset left the stored change in place, this launch would bring U back.
  Launch next(world, ui, *prefs);
  EXPECT_EQ(next.action("HornButton").keys, "K");
  next.press(key(SDLK_k));
  EXPECT_EQ(clicks["HornButton"], 1);
}

TEST_F(Rebinding, AStoredNameThatIsNoControlLeavesTheBindingAsConfigured) {
  // Written before the Launch, whose constructor reads the store. One bad name is for a key and
  // one for a pad, and each must leave its own configured list whole.
  prefs->setString("binding.LeftButton.key", "NoSuchKey");
  prefs->setString("binding.RightButton.pad", "wheel");
  Launch game(world, ui, *prefs);
  EXPECT_EQ(game.action("LeftButton").keys, "Left, A");
  EXPECT_EQ(game.action("RightButton").pad, "D-pad right, Stick right");
}

}  // namespace
}  // namespace rf
