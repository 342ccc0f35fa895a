// The prompt badges on the buttons: made only with a window's prompts, and
// showing the key or the pad control of the device used last.
#include <gtest/gtest.h>

#include "FrontendFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/InputPrompts.hpp"
#include "engine/ui/Ui.hpp"
#include "game/frontend/ControlPrompt.hpp"
#include "game/frontend/PromptBadges.hpp"
#include "game/frontend/PromptHint.hpp"

namespace rf::test {
namespace {

using Pad = InputPrompts::Pad;
using Device = InputPrompts::Device;

// Checks the badges that show which key or pad control presses a button. The fixture binds prompts
// to object names, and build() makes a canvas with bound buttons and one unbound. The badges read
// the prompts from the world, so a test provides them before build() when it wants badges. A
// change of device or binding is set on the prompts and shows after the next frame, so each check
// follows a world.frame().
class PromptBadgesTest : public FrontendFixture {
 protected:
  PromptBadgesTest() {
    prompts.setPrompt("BrakeButton", {"Space", Pad::RT});
    // Has a key but no pad control, which is the case where a badge must vanish on the gamepad.
    prompts.setPrompt("HornButton", {"H", Pad::None});
    prompts.setPrompt("BackButton", {"Esc", Pad::B});
  }
  // Provide the prompts before calling this, as the frames run here are the ones that make the
  // badges and fill them in.
  void build() {
    world.build([&] {
      GameObject& canvas = world.create("Canvas");
      canvas.add<Canvas>();
      badges = &canvas.add<PromptBadges>();
      brake = &button(canvas, "BrakeButton");
      horn = &button(canvas, "HornButton");
      play = &button(canvas, "Play");
      GameObject& page = world.create("Page", &canvas);
      page.add<RectTransform>();
      back = &button(page, "BackButton");
      // The page starts closed, so its button is hidden while the first badges are made; a later
      // test opens it.
      page.setActive(false);
    });
    world.frame(0.1f);  // the badges are made
    world.frame(0.1f);  // and show their looks
  }
  GameObject& button(GameObject& parent, const char* name) {
    // The name is what links the button to its prompt, so it must match the one given to
    // setPrompt().
    GameObject& o = world.create(name, &parent);
    o.add<RectTransform>().sizeDelta = {170, 170};
    o.add<Image>();
    o.add<Button>();
    return o;
  }
  // The badge's cap when it is shown, else nullptr.
  const Image* cap(const GameObject& b) const {
    // A missing badge, a missing cap and a cap hidden by itself or by a parent all give nullptr.
    const GameObject* badge = b.findChild("Prompt");
    const GameObject* c = badge ? badge->findChild("Cap") : nullptr;
    return c && c->activeInScene() ? c->get<Image>() : nullptr;
  }
  // Needs a shown cap, since the result of cap() is used without a test.
  std::string letters(const GameObject& b) const {
    return cap(b)->gameObject().findChild("Letters")->get<Text>()->text;
  }

  // Lives in the fixture; the world gets just a pointer to it.
  InputPrompts prompts;
  PromptBadges* badges = nullptr;
  GameObject *brake = nullptr, *horn = nullptr, *play = nullptr, *back = nullptr;
};

TEST_F(PromptBadgesTest, WithoutAWindowNoBadgeIsMade) {
  // No prompts are provided here, which is what running without a window looks like to the badges.
  build();
  world.frame(0.1f);
  EXPECT_FALSE(badges->added());
  EXPECT_EQ(brake->findChild("Prompt"), nullptr);
}

TEST_F(PromptBadgesTest, OnKeysTheBoundButtonsShowTheirKeyCaps) {
  world.provide<InputPrompts>(&prompts);
  build();
  ASSERT_TRUE(cap(*brake));
  EXPECT_EQ(letters(*brake), "Space");
  // "Space" against "H": the width follows the length of the key name.
  EXPECT_GT(cap(*brake)->gameObject().get<RectTransform>()->sizeDelta.x,
            cap(*horn)->gameObject().get<RectTransform>()->sizeDelta.x)
      << "a long key name gets a wider cap";
  EXPECT_EQ(letters(*horn), "H");
  EXPECT_EQ(play->findChild("Prompt"), nullptr) << "a button no control presses gets no badge";
}

TEST_F(PromptBadgesTest, AGamepadSwitchesEveryBadgeAndAKeySwitchesThemBack) {
  world.provide<InputPrompts>(&prompts);
  build();
  // The device change alone alters nothing on screen; the badges take it up in the next frame.
  prompts.setDevice(Device::Gamepad);
  world.frame(0.1f);
  ASSERT_TRUE(cap(*brake));
  EXPECT_EQ(cap(*brake)->sprite, "padTrigger");
  EXPECT_EQ(letters(*brake), "RT");
  EXPECT_EQ(cap(*horn), nullptr) << "no pad control bound: nothing to show";
  back->parent()->setActive(true);  // a page opened while on the pad
  world.frame(0.1f);
  ASSERT_TRUE(cap(*back));
  EXPECT_EQ(cap(*back)->sprite, "round");
  EXPECT_EQ(letters(*back), "B");
  prompts.setDevice(Device::Keys);
  world.frame(0.1f);
  // The page is still open, so its badge has to switch back along with the others.
  EXPECT_EQ(letters(*back), "Esc");
  EXPECT_EQ(cap(*brake)->sprite, "");
  EXPECT_EQ(letters(*horn), "H");
}

TEST_F(PromptBadgesTest, ARebindingShowsOnTheBadgeAtOnce) {
  world.provide<InputPrompts>(&prompts);
  build();
  // Replaces key and pad control together; as the device is still the keys, the new letter J
  // shows.
  prompts.setPrompt("HornButton", {"J", Pad::LB});
  world.frame(0.1f);
  EXPECT_EQ(letters(*horn), "J");
}

TEST_F(PromptBadgesTest, AHintLineSpeaksOfTheDeviceInHandAndOfKeysWithoutAWindow) {
  PromptHint* hint = nullptr;
  world.build([&] {
    GameObject& o = world.create("Hint");
    hint = &o.add<PromptHint>();
    hint->text = &o.add<Text>();
    hint->keys = "Esc back";
    hint->pad = "B back";
  });
  world.frame(0.1f);
  EXPECT_EQ(hint->text->text, "Esc back");
  // Provided after the hint already exists and has shown its key line, so the hint must look for
  // the prompts while it runs, not just once at its start.
  world.provide<InputPrompts>(&prompts);
  prompts.setDevice(Device::Gamepad);
  world.frame(0.1f);
  EXPECT_EQ(hint->text->text, "B back");
  prompts.setDevice(Device::Keys);
  world.frame(0.1f);
  EXPECT_EQ(hint->text->text, "Esc back");
}

TEST(ControlPromptLooks, EveryPadControlHasADrawnLook) {
  // Walks the numeric values from A to StickDown, so a new control is covered only if it is placed
  // between these two.
  for (int p = static_cast<int>(Pad::A); p <= static_cast<int>(Pad::StickDown); ++p) {
    const ControlPrompt::Look look = ControlPrompt::padLook(static_cast<Pad>(p));
    EXPECT_NE(std::string(look.sprite), "") << "pad control " << p << " drawn as a plain square";
  }
}

}  // namespace
}  // namespace rf::test
