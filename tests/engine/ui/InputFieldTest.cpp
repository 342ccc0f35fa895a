/*
 * Checks text entry at three levels: setText on a single InputField, utf8::popBack on a bare
 * string, and typing through the UI system. In the Editing tests a tap gives a field focus, and
 * typed text, backspace and submit then act on that field. Both fields add their name and final
 * text to the fixture's shared log when editing ends; takeLog empties it, so a check sees just
 * what came since the one before.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/Utf8.hpp"

namespace rf {
namespace {

struct LimitCase {
  size_t limit;
  std::string in, out;
};

// A limit of 0 means unlimited, and a text that is too long keeps its front. With limit 3 the
// accented case keeps three code points in four bytes, so a cut by bytes would fail here.
TEST(InputFieldText, LimitCountsCodePointsAndNeverSplitsOne) {
  const LimitCase cases[] = {
      {0, "no limit at all", "no limit at all"},
      {3, "abcdef", "abc"},
      {3, "h\xC3\xA9llo", "h\xC3\xA9l"},                                   // é is two bytes
      {4, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x86\xE3\x82\xAD",  // five 3-byte kana/kanji
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x86"},
      {1, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // one 4-byte emoji
      {5, "short", "short"},
  };
  for (const LimitCase& c : cases) {
    World world;
    InputField& f = world.create("field").add<InputField>();
    f.characterLimit = c.limit;
    f.setText(c.in);
    EXPECT_EQ(f.text(), c.out) << "limit " << c.limit;
    // The zero limit needs its own branch, since std::min(0, n) would expect an empty text.
    EXPECT_EQ(utf8::countCodePoints(f.text()),
              c.limit ? std::min(c.limit, utf8::countCodePoints(c.in)) : utf8::countCodePoints(c.in));
  }
}

TEST(InputFieldText, NotifiesOnlyWhenTheStoredTextChanges) {
  World world;
  InputField& f = world.create("field").add<InputField>();
  f.characterLimit = 3;
  std::vector<std::string> seen;
  f.onValueChanged.push_back([&](const std::string& t) { seen.push_back(t); });
  f.setText("abc");
  f.setText("abc");
  // The limit has to be applied before comparing with the stored text: "abcd" becomes "abc", which
  // is no change, so no handler runs.
  f.setText("abcd");  // cut back to what is already there
  f.setText("");
  EXPECT_EQ(seen, (std::vector<std::string>{"abc", ""}));
}

TEST(Utf8, PopBackRemovesOneWholeCodePoint) {
  std::string s = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";
  const std::vector<std::string> steps = {"a\xC3\xA9\xE6\x97\xA5", "a\xC3\xA9", "a", ""};
  for (const std::string& expected : steps) {
    ASSERT_TRUE(utf8::popBack(s));
    EXPECT_EQ(s, expected);
  }
  EXPECT_FALSE(utf8::popBack(s));
  std::string stray = "\x80\x80";  // continuation bytes with no lead go as one piece
  EXPECT_TRUE(utf8::popBack(stray));
  EXPECT_EQ(stray, "");
}

// Editing through the UI system: focus by pointer, typing, backspace, submit.
class Editing : public rf::test::UiFixture {
 protected:
  InputField& makeField(const std::string& name, ScreenRect r) {
    InputField& f = makePanel(*canvas, name, r).add<InputField>();
    f.onEndEdit.push_back([this, name](const std::string& t) { log.push_back(name + ":end:" + t); });
    return f;
  }
  // These initialisers run after the base constructor, which sets the canvas that makeField needs.
  InputField& nameField = makeField("name", {100, 100, 300, 40});
  InputField& codeField = makeField("code", {100, 200, 300, 40});
};

TEST_F(Editing, TypingGoesToTheFocusedFieldWithinItsLimit) {
  nameField.characterLimit = 4;
  ui.textInput("ignored, nothing focused");
  frame();
  EXPECT_EQ(nameField.text(), "");
  tap(0, {150, 120});
  EXPECT_TRUE(nameField.focused());
  EXPECT_EQ(ui.focusedField(), &nameField);
  ui.textInput("\xC3\xA9t\xC3\xA9");         // "été"
  // The first three characters leave room for one of the limit's four, so part of this input is
  // taken rather than all of it refused.
  ui.textInput("\xE6\x97\xA5\xE6\x9C\xAC");  // two more, only one fits
  frame();
  EXPECT_EQ(nameField.text(), "\xC3\xA9t\xC3\xA9\xE6\x97\xA5");
  ui.backspace();
  frame();
  EXPECT_EQ(nameField.text(), "\xC3\xA9t\xC3\xA9");
  ui.backspace();
  ui.backspace();
  ui.backspace();
  ui.backspace();  // on an empty field: nothing
  frame();
  EXPECT_EQ(nameField.text(), "");
  EXPECT_EQ(codeField.text(), "");
}

TEST_F(Editing, FocusMovesAndEndsEditingOfTheOldField) {
  tap(0, {150, 120});
  ui.textInput("Ann");
  // No frame runs between typing and this tap, so the text must reach the old field before the
  // press moves focus; otherwise the log would show "name:end:" alone.
  tap(0, {150, 220});  // onto the other field
  EXPECT_EQ(takeLog(), (rf::test::Log{"name:end:Ann"}));
  EXPECT_FALSE(nameField.focused());
  EXPECT_TRUE(codeField.focused());
  ui.textInput("42");
  ui.submit();
  ui.textInput("lost");  // nothing is focused after submit
  frame();
  EXPECT_EQ(takeLog(), (rf::test::Log{"code:end:42"}));
  EXPECT_EQ(codeField.text(), "42");
  EXPECT_EQ(ui.focusedField(), nullptr);
  tap(0, {150, 120});
  tap(0, {1000, 600});  // pressing empty space ends editing too
  EXPECT_EQ(takeLog(), (rf::test::Log{"name:end:Ann"}));
}

TEST_F(Editing, HiddenFieldLosesFocus) {
  tap(0, {150, 120});
  nameField.gameObject().setActive(false);
  // The end event must report the text without this x, which arrives after the field was hidden.
  ui.textInput("x");
  frame();
  EXPECT_EQ(takeLog(), (rf::test::Log{"name:end:"}));
  EXPECT_EQ(nameField.text(), "");
  EXPECT_EQ(ui.focusedField(), nullptr);
}

}  // namespace
}  // namespace rf
