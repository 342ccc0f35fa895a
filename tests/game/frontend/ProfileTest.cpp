// The profile page: avatar choice, the name rule and what the menu shows.
#include <gtest/gtest.h>

#include "FrontendFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Ui.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/frontend/avatarnamescript.hpp"

namespace rf::test {
namespace {

// Checks the profile page on a small menu built by hand, not the real scene. Typing goes from the
// field through its change event to OnNameField_changed(), which drives the placeholder and the
// three name buttons; avatarclicked() and the done and change buttons write to the store. The
// menu's start reads the store back, so a test stores its values before openMenu(), and
// closeMenu() followed by openMenu() plays a restart. The four pictures differ in both name and
// colour, so a mixed-up index shows.
const std::vector<ImageLook> kPictures = {{"avatar0", {1, 0, 0, 1}},
                                          {"avatar1", {0, 1, 0, 1}},
                                          {"avatar2", {0, 0, 1, 1}},
                                          {"avatar3", {1, 1, 0, 1}}};

class ProfileTest : public FrontendFixture {
 protected:
  // Sets the references a test needs and points menu and field at the new objects. To open a
  // second time call closeMenu() first, or the old objects stay in the world beside the new ones.
  void openMenu() {
    world.build([&] {
      menu = &world.create("Mainmenu").add<Mainmenu>();
      menu->avatars = kPictures;
      menu->AvatarnNamePanel = &world.create("AvatarnNamePanel");
      GameObject& panel = *menu->AvatarnNamePanel;
      menu->selectedavatar = &world.create("selectedavatar", &panel).add<Image>();
      field = &world.create("NameField", &panel).add<InputField>();
      menu->inputfieldtext = field;
      menu->placeholdertext = &world.create("Placeholder", &field->gameObject()).add<Text>();
      // The same object as inputfieldtext, so the field the page fills is also the one the name is
      // read from.
      menu->userNameInput = field;
      menu->MMavatar = &world.create("MMavatar").add<Image>();
      menu->MMavatarname = &world.create("MMavatarname").add<Text>();
      for (size_t i = 0; i < kPictures.size(); ++i)
        menu->avatarSelectors.push_back(&world.create("Frame" + std::to_string(i), &panel));
      menu->nameclosebtn = &world.create("nameclosebtn", &panel);
      menu->namesavebtn = &world.create("namesavebtn", &panel);
      menu->nameapplybutton = &world.create("nameapplybutton", &panel);
      // Without this link typed text would not reach the menu, and neither the buttons nor the
      // placeholder would follow it.
      field->onValueChanged.push_back([this](const std::string&) { menu->OnNameField_changed(); });
    });
    run(1.5);  // the menu's start sequence shows the stored profile after its first second
  }
  // Removes the four root objects that openMenu() made; the field, frames and buttons go with
  // their panel. The store is left alone. Afterwards menu and field point to destroyed objects
  // until openMenu() sets them again.
  void closeMenu() {
    world.destroy(menu->gameObject());
    world.destroy(*menu->AvatarnNamePanel);
    world.destroy(menu->MMavatar->gameObject());
    world.destroy(menu->MMavatarname->gameObject());
    world.frame(0.1f);
  }
  // One entry for each picture, in order, true where the frame marks the choice.
  std::vector<bool> framesShown() const {
    std::vector<bool> v;
    for (const ObjRef& f : menu->avatarSelectors) v.push_back(f->activeSelf());
    return v;
  }
  // True when the three buttons all show. A mixed state fails the test here and then counts as not
  // shown.
  bool buttonsShown() const {
    const bool all = menu->nameclosebtn->activeSelf() && menu->namesavebtn->activeSelf() &&
                     menu->nameapplybutton->activeSelf();
    const bool none = !menu->nameclosebtn->activeSelf() && !menu->namesavebtn->activeSelf() &&
                      !menu->nameapplybutton->activeSelf();
    EXPECT_TRUE(all || none) << "the three buttons go together";
    return all;
  }

  // Owned by the world, not by the fixture.
  Mainmenu* menu = nullptr;
  InputField* field = nullptr;
};

TEST_F(ProfileTest, WithNothingStoredTheProfileShowsPlayerAndTheFirstPicture) {
  openMenu();
  EXPECT_EQ(menu->MMavatarname->text, "Player");
  EXPECT_EQ(menu->placeholdertext->text, "Player");
  EXPECT_EQ(menu->MMavatar->sprite, "avatar0");
  EXPECT_EQ(framesShown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(ProfileTest, ThePlaceholderShowsTheStoredNameOnlyWhileNothingIsTyped) {
  prefs->setString("playername", "Ann");
  openMenu();
  EXPECT_EQ(menu->placeholdertext->text, "Ann");
  // setText() raises the change event, so this acts like typing: one character is enough to hide
  // the placeholder.
  field->setText("B");
  EXPECT_FALSE(menu->placeholdertext->gameObject().activeSelf());
  field->setText("");
  EXPECT_TRUE(menu->placeholdertext->gameObject().activeSelf());
}

TEST_F(ProfileTest, TheNameButtonsShowOnlyForTwoCharactersOrMore) {
  openMenu();
  struct Case {
    const char* typed;
    bool shown;
  };
  // The rule counts characters, not bytes: "é" takes two bytes in UTF-8 but is one character, so
  // the buttons stay hidden. The last case follows a valid name, so the buttons must also go away
  // again.
  for (const Case& c : {Case{"A", false}, Case{"An", true}, Case{"", false}, Case{"é", false},
                        Case{"éa", true}, Case{"Ann", true}, Case{"B", false}}) {
    field->setText(c.typed);
    EXPECT_EQ(buttonsShown(), c.shown) << '"' << c.typed << '"';
  }
}

TEST_F(ProfileTest, DoneStoresTheNameClosesThePageAndMarksTheProfileSavedChangeKeepsItOpen) {
  openMenu();
  field->setText("Ann");
  // Stores the name like doneButton(), but leaves the page open and the saved mark at 0.
  menu->changeButton();
  EXPECT_EQ(prefs->getString("playername"), "Ann");
  EXPECT_EQ(menu->MMavatarname->text, "Ann");
  EXPECT_TRUE(menu->AvatarnNamePanel->activeSelf());
  EXPECT_EQ(prefs->getInt("comefirst"), 0);
  field->setText("Bea");
  menu->doneButton();
  EXPECT_EQ(prefs->getString("playername"), "Bea");
  EXPECT_EQ(menu->placeholdertext->text, "Bea");
  EXPECT_FALSE(menu->AvatarnNamePanel->activeSelf());
  EXPECT_EQ(prefs->getInt("comefirst"), 1);
}

TEST_F(ProfileTest, ANameShorterThanTwoCharactersNeverReplacesTheStoredOne) {
  prefs->setString("playername", "Ann");
  openMenu();
  field->setText("X");
  // The single character is dropped, and the corner of the menu keeps the old name too.
  menu->doneButton();
  EXPECT_EQ(prefs->getString("playername"), "Ann");
  EXPECT_EQ(menu->MMavatarname->text, "Ann");
}

TEST_F(ProfileTest, AnAvatarButtonChoosesByItsNameAndTheChoiceOutlivesARestart) {
  openMenu();
  // The button's name is the index of its picture as text. The choice is stored by the click,
  // before any name is saved.
  menu->avatarclicked("2");
  EXPECT_EQ(prefs->getInt("avatar"), 2);
  EXPECT_EQ(menu->selectedavatar->sprite, "avatar2");
  EXPECT_EQ(menu->selectedavatar->color, kPictures[2].color);
  EXPECT_EQ(framesShown(), (std::vector<bool>{false, false, true, false}));
  // 7 lies past the four pictures, -1 before them, and "two" and the empty word are no numbers;
  // the choice stays at 2.
  for (const char* bad : {"7", "-1", "two", "", "2x"}) {
    menu->avatarclicked(bad);
    EXPECT_EQ(prefs->getInt("avatar"), 2) << bad;
  }
  field->setText("Ann");
  menu->doneButton();
  EXPECT_EQ(menu->MMavatar->sprite, "avatar2");
  // A restart: a fresh menu over the same store.
  closeMenu();
  openMenu();
  EXPECT_EQ(menu->MMavatar->sprite, "avatar2");
  EXPECT_EQ(menu->MMavatarname->text, "Ann");
  EXPECT_EQ(framesShown(), (std::vector<bool>{false, false, true, false}));
}

TEST_F(ProfileTest, OpeningThePageFillsTheFieldWithTheStoredName) {
  prefs->setString("playername", "Ann");
  prefs->setInt("avatar", 3);
  openMenu();
  // Closed by hand first, so that the command has to open it.
  menu->AvatarnNamePanel->setActive(false);
  menu->Mainmenu_Buttons("avatarname");
  EXPECT_TRUE(menu->AvatarnNamePanel->activeSelf());
  EXPECT_EQ(field->text(), "Ann");
  // Filling the field with "Ann" counts as a change, so the buttons show without any typing.
  EXPECT_TRUE(buttonsShown());
  EXPECT_EQ(framesShown(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(ProfileTest, TheSmallProfileViewShowsAndStoresLikeThePage) {
  prefs->setInt("avatar", 1);
  prefs->setString("playername", "Ann");
  avatarnamescript* view = nullptr;
  InputField* name = nullptr;
  // This view needs no Mainmenu; it works on its own objects and shares the stored keys with the
  // page.
  world.build([&] {
    GameObject& o = world.create("Profile");
    view = &o.add<avatarnamescript>();
    view->avatars = kPictures;
    view->selectedavatar = &world.create("Picture", &o).add<Image>();
    name = &world.create("Name", &o).add<InputField>();
    view->inputfieldtext = name;
    view->placeholdertext = &world.create("Placeholder", &o).add<Text>();
  });
  // The view shows the stored picture and name after its first frame.
  world.frame(0.1f);
  EXPECT_EQ(view->selectedavatar->sprite, "avatar1");
  EXPECT_EQ(view->placeholdertext->text, "Ann");
  view->avatarclicked("3");
  name->setText("Cleo");
  view->doneButton();
  EXPECT_EQ(prefs->getInt("avatar"), 3);
  EXPECT_EQ(prefs->getString("playername"), "Cleo");
  // Two frames, so a name logged on every frame would be counted twice.
  world.frame(0.1f);
  world.frame(0.1f);
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Cleo"), 1) << "logged once per change";
}

}  // namespace
}  // namespace rf::test
