// The profile page's name field worked with nothing but keys or a gamepad:
// reached like the page's buttons, typed into, and left with Enter.
#include <SDL2/SDL.h>

#include "app/desktop/InputRouter.hpp"
#include "tests/game/frontend/MenuFixture.hpp"

namespace rf::test {
namespace {

using Source = InputRouter::Source;

class NameFieldKeys : public MenuFixture {
 protected:
  void SetUp() override {
    // The store is filled before openMenu, so the menu starts from these values and the field
    // begins with "Old".
    app->prefs->setInt("comefirst", 1);  // no first-run pages in the way
    app->prefs->setInt("ft", 1);
    app->prefs->setString("playername", "Old");
    openMenu();
    send("avatarname");
    frames(1);
    router = std::make_unique<InputRouter>(app->ui, loadBindings(app->config));
    ASSERT_TRUE(shown(mm().AvatarnNamePanel));
  }

 public:  // the table of ways out below reaches these
  // A frame follows each press, so the page has caught up before the test looks. This must be
  // public: a lambda in a TEST_F body belongs to a derived class, which cannot reach protected
  // members through a plain NameFieldKeys reference.
  void key(SDL_Keycode k, bool shift = false) {
    router->controlDown({Source::Key, k, 0, shift});
    router->controlUp({Source::Key, k, 0, shift});
    frames(1);
  }
  void pad(int button) {
    router->controlDown({Source::PadButton, button, 0});
    router->controlUp({Source::PadButton, button, 0});
    frames(1);
  }
  // Text comes apart from key presses, as SDL reports it, so key() alone never adds a character to
  // the field.
  void type(const std::string& text) {
    app->ui.textInput(text);
    frames(1);
  }
  InputField& field() { return *mm().inputfieldtext; }
  // The router's focus rests on the Button of the field's object. That is separate from
  // ui.focusedField(), which is set only while typing.
  bool onField() { return router->focused() == field().gameObject().get<Button>(); }
  // Tabs round the page until the focus is on the field; false if it never gets there.
  bool tabToField(bool back = false) {
    // Tab is pressed before the check, so a call with the focus already on the field goes once
    // round the page. The limit of 30 ends the loop when the field cannot be reached.
    for (int i = 0; i < 30; ++i) {
      key(SDLK_TAB, back);
      if (onField()) return true;
    }
    return false;
  }

 protected:
  std::string focusedName() { return router->focused() ? router->focused()->gameObject().name() : ""; }

  std::unique_ptr<InputRouter> router;
};

TEST_F(NameFieldKeys, TabReachesTheFieldEitherWayRound) {
  EXPECT_TRUE(tabToField());
  key(SDLK_TAB);
  EXPECT_FALSE(onField());
  EXPECT_TRUE(tabToField(true)) << "Shift+Tab";
  EXPECT_EQ(app->ui.focusedField(), nullptr) << "reaching it does not start the typing";
}

TEST_F(NameFieldKeys, ArrowsAndTheDpadReachTheFieldFromTheButtons) {
  ASSERT_TRUE(tabToField());
  key(SDLK_RIGHT);
  EXPECT_FALSE(onField());
  // How many steps lead back depends on which button took the focus, so up to four are allowed.
  for (int i = 0; i < 4 && !onField(); ++i) key(SDLK_LEFT);
  EXPECT_TRUE(onField()) << "left from " << focusedName();
  pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_FALSE(onField());
  for (int i = 0; i < 4 && !onField(); ++i) pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_TRUE(onField()) << "d-pad left from " << focusedName();
}

TEST_F(NameFieldKeys, EnterTypesAndEnterEndsThenTheNameIsSaved) {
  ASSERT_TRUE(tabToField());
  key(SDLK_RETURN);
  ASSERT_EQ(app->ui.focusedField(), &field());
  // Three presses clear "Old", one for each letter.
  for (int i = 0; i < 3; ++i) key(SDLK_BACKSPACE);
  type("Ann");
  // A real keystroke arrives as both a key press and text, so both are sent. The Backspace then
  // takes the extra letter off again, leaving "Ann".
  key(SDLK_a);  // a key a button is bound to types, and presses nothing
  type("a");
  key(SDLK_BACKSPACE);
  EXPECT_EQ(field().text(), "Ann");
  EXPECT_TRUE(shown(mm().namesavebtn)) << "a name of two characters or more can be saved";
  key(SDLK_RETURN);
  EXPECT_EQ(app->ui.focusedField(), nullptr);
  EXPECT_TRUE(onField()) << "the focus stays where the typing was";
  EXPECT_TRUE(shown(mm().AvatarnNamePanel)) << "Enter ended the typing and pressed nothing";
  // Enter presses whatever has the focus, so the loop must stop on SaveButton by name.
  for (int i = 0; i < 30 && focusedName() != "SaveButton"; ++i) key(SDLK_TAB);
  key(SDLK_RETURN);
  EXPECT_EQ(app->prefs->getString("playername", ""), "Ann");
}

TEST_F(NameFieldKeys, LeavingTheFieldEndsTheTyping) {
  const struct {
    const char* how;
    std::function<void(NameFieldKeys&)> leave;
  } cases[] = {
      {"Esc", [](NameFieldKeys& t) { t.key(SDLK_ESCAPE); }},
      {"Tab", [](NameFieldKeys& t) { t.key(SDLK_TAB); }},
      {"down", [](NameFieldKeys& t) { t.key(SDLK_DOWN); }},
      {"gamepad", [](NameFieldKeys& t) { t.pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_TRUE(tabToField());
    // The gamepad's A starts the typing just as Enter does.
    pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(app->ui.focusedField(), &field());
    type("Zed");
    c.leave(*this);
    EXPECT_EQ(app->ui.focusedField(), nullptr);
    EXPECT_EQ(field().text(), "OldZed") << "the typing is kept";
    EXPECT_TRUE(shown(mm().AvatarnNamePanel));
    // Puts the starting name back; otherwise the second case would end with "OldZedZed".
    field().setText("Old");
  }
}

}  // namespace
}  // namespace rf::test
