// The JSON state dump: its sections, how values are written, and that the same
// run gives the same bytes.
#include <gtest/gtest.h>

#include "AutomationFixture.hpp"
#include "engine/automation/StateDump.hpp"

namespace rf::test {
namespace {

// A float widened to double would print 0.1f as 0.10000000149011612. The expected texts are
// instead the fewest digits that read back as the same float, so a third needs eight digits, and
// whole numbers keep their ".0".
TEST(StateDump, FloatsAreWrittenInTheirShortestForm) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case c : {Case{0.1f, "0.1"}, Case{19.2f, "19.2"}, Case{1.0f, "1.0"}, Case{3000.0f, "3000.0"},
                       Case{-0.0001f, "-0.0001"}, Case{1.0f / 3.0f, "0.33333334"}}) {
    EXPECT_EQ(DumpJson(shortestFloat(c.value)).dump(), c.text) << c.text;
  }
}

TEST(StateDump, ShowsTheRunningSceneWithEveryFieldByName) {
  AutomationWorld aw;
  ASSERT_EQ(runScript(aw,
                      "pref int coins 100000\npref float zeta 0.1\npref string playername Ann\n"
                      "set Garage.level 3\nscene Garage\n"),
            "");
  // These calls fill the sections a script run leaves empty here. They are made directly on the
  // fixture's parts, after the script, so each list below holds exactly one known entry.
  aw.events.add("time_desert_selected");
  aw.log.write("come here");
  aw.platform.openUrl("https://example.org/store");
  aw.platform.share("I drove 3 km");
  aw.platform.vibrate();
  aw.world.setTimeScale(0.5f);
  const DumpJson d = stateDump(aw.world);

  std::vector<std::string> keys;
  for (auto& item : d.items()) keys.push_back(item.key());
  // The whole list is compared, so adding, renaming or moving a section fails here. Readers of the
  // dump can rely on this order.
  EXPECT_EQ(keys, (std::vector<std::string>{"scene", "timeScale", "frame", "prefs", "statics", "objects",
                                            "events", "urls", "shares", "vibrations", "log"}));
  EXPECT_EQ(d["scene"], "Garage");
  EXPECT_EQ(d["timeScale"].dump(), "0.5");
  EXPECT_EQ(d["frame"], 2);
  // Preferences come out sorted by name, not in the order they were set: the script sets zeta
  // before playername. The integer prints without a decimal point and the float in its short form.
  EXPECT_EQ(d["prefs"].dump(), R"({"coins":100000,"playername":"Ann","zeta":0.1})");
  // The script sets this before it loads the scene, so the 3 also shows that loading Garage does
  // not reset it.
  EXPECT_EQ(d["statics"]["Garage.level"], 3);
  EXPECT_EQ(d["statics"]["Garage.requested"], false);
  EXPECT_EQ(d["events"].dump(), R"(["time_desert_selected"])");
  EXPECT_EQ(d["urls"].dump(), R"(["https://example.org/store"])");
  EXPECT_EQ(d["shares"].dump(), R"(["I drove 3 km"])");
  EXPECT_EQ(d["vibrations"], 1);
  EXPECT_EQ(d["log"].dump(), R"(["come here"])");

  // Behaviours without fields (Quiet, Twin) are left out.
  ASSERT_EQ(d["objects"].size(), 1u);
  // Comparing text rather than values pins the field order and the number format too. A reference
  // shows "active" plus whatever its object offers, such as a caption's text or a marker's
  // position. An empty reference inside a list is written as null, so the entries after it would
  // keep their index.
  EXPECT_EQ(d["objects"]["Gauge"].dump(),
            R"({"laps":3,"speed":0.1,"armed":false,"label":"ready","offset":[1.5,0.0,-2.0],)"
            R"("prices":[100,250],"rates":[0.5],"panel":{"active":false},)"
            R"("caption":{"active":true,"text":"3 laps"},)"
            R"("markers":[{"active":true,"position":[0.0,0.0,3000.0]},null]})");
}

TEST(StateDump, ReferencesShowWhatTheirObjectHas) {
  World world;
  GameObject& fuel = world.create("Fuel");
  fuel.add<RectTransform>();
  fuel.add<Image>().setFillAmount(0.25f);
  GameObject& slider = world.create("Music");
  slider.add<RectTransform>();
  slider.add<Slider>().setValue(0.75f);
  GameObject& bar = world.create("Levels");
  bar.add<RectTransform>();
  bar.add<Scrollbar>().setValue(1.0f);
  GameObject& button = world.create("Next");
  button.add<RectTransform>();
  button.add<Button>().interactable = false;
  GameObject& gone = world.create("Gone");
  ObjRef goneRef(gone);
  world.destroy(gone);
  // Destruction waits for the end of a frame, so without this call goneRef would still reach its
  // object. A length of zero is enough to run it.
  world.frame(0.0f);

  EXPECT_EQ(describeObject(&fuel).dump(), R"({"active":true,"fill":0.25})");
  EXPECT_EQ(describeObject(&slider).dump(), R"({"active":true,"value":0.75})");
  EXPECT_EQ(describeObject(&bar).dump(), R"({"active":true,"value":1.0})");
  EXPECT_EQ(describeObject(&button).dump(), R"({"active":true,"interactable":false})");
  EXPECT_EQ(describeObject(goneRef.get()).dump(), "null");
}

TEST(StateDump, GameSectionsComeAfterTheObjects) {
  AutomationWorld aw;
  // The callback gets the dump while it is being built, after "objects" and before "events". Keys
  // it adds therefore land in the middle, in the order it adds them.
  const DumpJson d = stateDump(aw.world, [](DumpJson& j) {
    j["player"] = {{"position", {0, 0, 12}}};
    j["counts"] = {{"roadSegments", 7}};
  });
  std::vector<std::string> keys;
  for (auto& item : d.items()) keys.push_back(item.key());
  ASSERT_GE(keys.size(), 8u);
  // The five sections from "scene" to "statics" take indexes 0 to 4, which puts "objects" at 5.
  EXPECT_EQ(keys[5], "objects");
  EXPECT_EQ(keys[6], "player");
  EXPECT_EQ(keys[7], "counts");
  EXPECT_EQ(keys[8], "events");
}

TEST(StateDump, TextThatIsNotUtf8IsReplacedNotFatal) {
  AutomationWorld aw;
  // The byte 0xff cannot occur in UTF-8. It must come out as the replacement character U+FFFD,
  // whose bytes are ef bf bd, with the letters on both sides kept.
  aw.prefs->setString("playername", std::string("A\xff") + "n");
  const std::string text = dumpText(stateDump(aw.world));
  EXPECT_NE(text.find("\"playername\": \"A\xef\xbf\xbdn\""), std::string::npos);
}

// Builds a new world for each call, so two calls share no engine state held in the fixture. The
// file is read back while the temporary directory is still in scope.
std::string dumpOfARun() {
  AutomationWorld aw;
  TempDir dir;
  const std::string path = dir.file("d.json");
  const std::string error = runScript(aw,
                                      "scene Garage\n"
                                      "set Gauge.speed 0.3\n"
                                      "clock 2026-05-06T07:08:09\n"
                                      "wait 2.5\n"
                                      "button Gauge start\n"
                                      "dump " +
                                          path + "\n");
  // An ASSERT macro returns without a value, so it cannot be used in a function that returns a
  // string.
  EXPECT_EQ(error, "");
  return readFile(path);
}

TEST(StateDump, TheSameScriptGivesTheSameBytes) {
  const std::string first = dumpOfARun();
  // Two empty results would compare equal and prove nothing, and back() below needs at least one
  // character.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, dumpOfARun());
  EXPECT_EQ(first.back(), '\n');
}

}  // namespace
}  // namespace rf::test
