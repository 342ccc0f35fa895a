// The script language: what a line means, and the exact error for a malformed one.
#include <gtest/gtest.h>

#include "engine/automation/Script.hpp"

namespace rf {
namespace {

// Parses at 60 frames a second. A failure is reported but the script is still returned, because a
// function with a result can't use ASSERT.
Script parseOk(const std::string& text) {
  Script s;
  std::string error;
  EXPECT_TRUE(parseScript(text, "run.rfs", 1.0f / 60.0f, s, error)) << error;
  return s;
}

TEST(ScriptParse, ReportsTheFirstMalformedLineWithFileAndLine) {
  struct Case {
    const char* line;
    const char* error;
  };
  // Errors are listed without the "run.rfs:4: " prefix that the loop adds. Many commands appear
  // twice or more, since a wrong number of words gives the usage line while a bad value is quoted
  // back as written.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"Wait 1", "unknown command 'Wait'"},
      {"pref", "usage: pref int|float|string KEY VALUE"},
      {"pref int coins", "usage: pref int|float|string KEY VALUE"},
      {"pref int coins 1 2", "usage: pref int|float|string KEY VALUE"},
      {"pref int coins 1.5", "'1.5' is not a 32-bit integer"},
      {"pref int coins 3000000000", "'3000000000' is not a 32-bit integer"},
      {"pref float MusicVolpp loud", "'loud' is not a number"},
      {"pref float MusicVolpp nan", "'nan' is not a number"},
      {"pref bool ft 1", "unknown preference type 'bool' (int, float or string)"},
      {"set lvlnumber 3", "'lvlnumber' is not CLASS.FIELD"},
      {"set Mainmenu. 3", "'Mainmenu.' is not CLASS.FIELD"},
      {"set .lvlnumber 3", "'.lvlnumber' is not CLASS.FIELD"},
      {"set Mainmenu.lvlnumber", "usage: set CLASS.FIELD VALUE"},
      {"set Mainmenu.lvlnumber three", "'three' is not a number, true or false"},
      {"set Mainmenu.lvlnumber TRUE", "'TRUE' is not a number, true or false"},
      {"set Mainmenu.lvlnumber 99999999999", "'99999999999' is out of range for a 32-bit integer"},
      {"scene", "usage: scene NAME"},
      {"scene Main Menu", "usage: scene NAME"},
      {"wait", "usage: wait SECONDS"},
      {"wait -1", "'-1' is not a number of seconds"},
      {"wait soon", "'soon' is not a number of seconds"},
      {"wait 1e30", "'1e30' seconds is too long a wait"},
      {"frames 2.5", "'2.5' is not a number of frames"},
      {"frames -3", "'-3' is not a number of frames"},
      {"button GameManagerGP", "usage: button CLASS WORD"},
      {"button GameManagerGP start now", "usage: button CLASS WORD"},
      {"press", "usage: press NAME"},
      {"press TIME SNOW", "usage: press NAME"},
      {"call GameManagerGP", "'GameManagerGP' is not CLASS.HANDLER"},
      {"call Mainmenu.LevelsSelection x", "'x' is not a 32-bit integer"},
      {"call Mainmenu.LevelsSelection 1 2", "usage: call CLASS.HANDLER [N]"},
      {"ad later", "'later' is not earned, closed or unavailable"},
      {"ad", "usage: ad earned|closed|unavailable"},
      {"clock 2026-02-30T10:00:00", "'2026-02-30T10:00:00' is not a date and time YYYY-MM-DDTHH:MM:SS"},
      {"clock 2026-01-01 10:00:00", "usage: clock YYYY-MM-DDTHH:MM:SS"},
      {"clock 2026-01-01T24:00:00", "'2026-01-01T24:00:00' is not a date and time YYYY-MM-DDTHH:MM:SS"},
      {"clock 2026-1-01T10:00:00", "'2026-1-01T10:00:00' is not a date and time YYYY-MM-DDTHH:MM:SS"},
      {"device mouse", "'mouse' is not keys or gamepad"},
      {"device", "usage: device keys|gamepad"},
      {"dump", "usage: dump FILE"},
      {"screenshot a.png b.png", "usage: screenshot FILE"},
  };
  // The bad line is the fourth, after a comment, a good command and a blank line, so skipped lines
  // must be counted too. The fifth line is also malformed, which shows that the first error is the
  // one reported.
  for (const Case& c : cases) {
    // Good lines before the bad one: the error names the bad line's number.
    const std::string text = "# setup\nframes 1\n\n" + std::string(c.line) + "\njump again\n";
    Script s;
    std::string error;
    EXPECT_FALSE(parseScript(text, "run.rfs", 1.0f / 60.0f, s, error)) << c.line;
    EXPECT_EQ(error, std::string("run.rfs:4: ") + c.error) << c.line;
  }
}

// The system would read a name only up to the NUL: "dump a.json\0x" wrote a.json.
TEST(ScriptParse, ALineWithANulByteIsRefused) {
  using namespace std::string_literals;
  // The s suffix keeps the full length of each literal; as plain C strings they would end at the
  // NUL. The last case is a lone NUL, which must not pass for a blank line.
  for (const std::string& line : {"dump state.json\0.png"s, "pref string playername Ann\0e"s, "\0"s}) {
    Script s;
    std::string error;
    EXPECT_FALSE(parseScript("frames 1\n" + line + "\n", "n.rfs", 1.0f / 60.0f, s, error));
    EXPECT_EQ(error, "n.rfs:2: the line holds a NUL byte");
  }
}

TEST(ScriptParse, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
  // The last line has a leading tab and a CRLF ending; parsing succeeds only if the carriage
  // return is kept out of the number.
  const Script s = parseOk("# intro\n\n   \nframes 2 # two frames\n\tframes 3\r\n");
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].line, 4);
  EXPECT_EQ(s.commands[0].frames, 2);
  EXPECT_EQ(s.commands[1].line, 5);
  Script bad;
  std::string error;
  // A # inside a word doesn't start a comment, so "4#x" is read as one bad number.
  EXPECT_FALSE(parseScript("frames 4#x\n", "f", 1.0f / 60.0f, bad, error));
  EXPECT_EQ(error, "f:1: '4#x' is not a number of frames");
}

TEST(ScriptParse, PrefStringTakesTheRestOfTheLineAndMayBeEmpty) {
  // The first text keeps both of its inner spaces. The second has a key and nothing after it,
  // which sets an empty string instead of giving a usage error. In the third, the # within "a#b"
  // is kept, and the comment goes together with the space before it.
  const Script s =
      parseOk("pref string playername Ann  Lee\npref string _timer\npref string note a#b # why\n");
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[0].kind, ScriptCommand::Kind::PrefString);
  EXPECT_EQ(s.commands[0].target, "playername");
  EXPECT_EQ(s.commands[0].text, "Ann  Lee");
  EXPECT_EQ(s.commands[1].text, "");
  EXPECT_EQ(s.commands[2].text, "a#b");
}

TEST(ScriptParse, WaitRoundsToTheNearestFrame) {
  struct Case {
    const char* seconds;
    int frames;
  };
  // At 60 frames a second 0.009 s is 0.54 of a frame and rounds up to 1, while 0.008 s is 0.48 and
  // gives none; 2.51 s is 150.6, so 151.
  for (const Case c : {Case{"0", 0}, Case{"1", 60}, Case{"0.5", 30}, Case{"0.009", 1}, Case{"0.008", 0},
                       Case{"2.51", 151}}) {
    const Script s = parseOk(std::string("wait ") + c.seconds);
    EXPECT_EQ(s.commands[0].frames, c.frames) << c.seconds;
  }
}

TEST(ScriptParse, SetKeepsTheKindOfItsValue) {
  // The kind follows from how the value is spelt: 1e2 is a Number although it is whole.
  // ScriptRunner depends on this, as it refuses a value such as 2.0 for an integer field.
  const Script s = parseOk("set A.i -4\nset A.f 3.5\nset A.g 1e2\nset A.b false\n");
  EXPECT_EQ(s.commands[0].value.kind, FieldValue::Kind::Integer);
  EXPECT_EQ(s.commands[0].value.integer, -4);
  EXPECT_EQ(s.commands[1].value.kind, FieldValue::Kind::Number);
  EXPECT_EQ(s.commands[2].value.kind, FieldValue::Kind::Number);
  EXPECT_EQ(s.commands[3].value.kind, FieldValue::Kind::Flag);
  EXPECT_FALSE(s.commands[3].value.flag);
  // The name is split at the dot, into the class as target and the field as member.
  EXPECT_EQ(s.commands[0].target, "A");
  EXPECT_EQ(s.commands[0].member, "i");
}

TEST(ScriptParse, ClockAcceptsLeapDaysOnlyInLeapYears) {
  const Script s = parseOk("clock 2028-02-29T23:59:59\n");
  const LocalDateTime t = s.commands[0].clock;
  EXPECT_EQ(t.year, 2028);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.second, 59);
  // 2100 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has one.
  EXPECT_FALSE(parseDateTime("2100-02-29T00:00:00"));
  EXPECT_TRUE(parseDateTime("2000-02-29T00:00:00"));
}

}  // namespace
}  // namespace rf
