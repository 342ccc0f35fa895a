// A stretch of play recorded in one world and played back in a fresh one
// happens again exactly: the same presses land in the same frames, at the
// same point of the frame, with the same frame lengths, random draws, clocks,
// preferences and statics.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Behaviour.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/replay/ObjectPath.hpp"
#include "engine/replay/ReplayFile.hpp"
#include "engine/replay/ReplayPlayer.hpp"
#include "engine/replay/ReplayRecorder.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rf {
namespace {

int g_laps = 0;  // a cross-scene static of the little game below
const bool kRegistered = [] {
  StaticState::add("Test.laps", g_laps);
  return true;
}();

// Writes one line per frame step: what a race would derive from its inputs.
class Driver : public Behaviour {
 public:
  RF_TYPE_NAME(Driver)
  std::ostringstream* log = nullptr;
  Ref<Button> left, right;
  int x = 0;
  void onFrameStep() override {
    if (left && left->pressed()) --x;
    if (right && right->pressed()) ++x;
    *log << world().time().frameCount << " t=" << world().time().gameTime << " x=" << x
         << " r=" << world().random().rangeInt(0, 1000) << " laps=" << g_laps << "\n";
  }
};

// The little game: a race scene with two steering buttons and a page of two
// same-named buttons, the second of which counts laps when clicked.
struct Game {
  World world{5};
  UiSystem ui{world};
  std::unique_ptr<PrefStore> prefs = makeMemoryPrefStore();
  std::ostringstream log;

  Game() {
    world.addScene("Menu", [](World&) {});
    world.addScene("Race", [this](World& w) {
      GameObject& canvas = w.create("Canvas");
      canvas.add<Canvas>();
      Driver& d = w.create("Driver").add<Driver>();
      d.log = &log;
      d.x = prefs->getInt("start", 0);
      d.left = button(canvas, "Left");
      d.right = button(canvas, "Right");
      GameObject& page = w.create("Page", &canvas);
      button(page, "Go");
      button(page, "Go").onClick.push_back([] { ++g_laps; });
    });
  }
  Button& button(GameObject& parent, const char* name) {
    GameObject& o = world.create(name, &parent);
    o.add<RectTransform>();
    return o.add<Button>();
  }
  Button& find(const char* path) { return *findByPath(world, path)->get<Button>(); }
};

// Presses in the input phase of chosen frames, as a built-in driver would.
class InFramePresser : public Subsystem {
 public:
  explicit InFramePresser(Game& g) : game(g) { g.world.addSubsystem(*this); }
  ~InFramePresser() override { game.world.removeSubsystem(*this); }
  void processInput(World& w) override {
    const uint64_t f = w.time().frameCount;
    if (f == 4) UiSystem::press(game.find("Canvas/Right"));
    if (f == 9) UiSystem::release(game.find("Canvas/Right"), false);
    if (f == 12) {
      UiSystem::press(game.find("Canvas/Page/Go~1"));
      UiSystem::release(game.find("Canvas/Page/Go~1"), true);
    }
  }
  Game& game;
};

float frameLength(int i) { return i % 3 == 0 ? 1.0f / 30 : 1.0f / 60 + 0.0003f * i; }

TEST(ReplayRoundTrip, AFreshWorldPlaysTheRecordedStretchExactly) {
  Replay recorded;
  std::string originalLog;
  {
    g_laps = 2;
    Game g;
    g.prefs->setInt("start", 100);
    ReplayRecorder recorder(g.world, *g.prefs, g.ui, {"Race", 3, "test"}, nullptr,
                            [&](Replay&& r) { recorded = std::move(r); });
    g.world.frame(0.1f);  // time passes in the menu first
    g.world.random().next();
    g.world.loadSceneNow("Race");
    InFramePresser presser(g);
    for (int i = 0; i < 20; ++i) {
      if (i == 2) UiSystem::press(g.find("Canvas/Left"));  // a key between frames
      if (i == 6) UiSystem::release(g.find("Canvas/Left"), false);
      g.world.frame(frameLength(i));
    }
    recorder.finish();
    originalLog = g.log.str();
  }
  ASSERT_EQ(recorded.frameTimes.size(), 20u);
  EXPECT_EQ(recorded.events.size(), 6u);

  g_laps = 0;
  Game again;  // nothing set: the replay brings the preferences, statics, clocks and random state
  ReplayPlayer player(again.world, *decodeReplay(encodeReplay(recorded), 3).replay);
  player.begin(*again.prefs);
  while (!player.finished()) player.stepFrame([&](float dt) { again.world.frame(dt); });
  EXPECT_EQ(again.log.str(), originalLog);
  EXPECT_EQ(player.missedPresses(), 0);
  EXPECT_EQ(g_laps, 3);
  EXPECT_EQ(originalLog.substr(originalLog.rfind("x=")).substr(0, 5),
            "x=101");  // the steering made a difference
}

TEST(ReplayRoundTrip, AStretchEndsWhenAnotherSceneIsBuiltAndOnlyTheChosenSceneIsRecorded) {
  std::vector<Replay> kept;
  Game g;
  ReplayRecorder recorder(g.world, *g.prefs, g.ui, {"Race", 1, "test"}, nullptr,
                          [&](Replay&& r) { kept.push_back(std::move(r)); });
  g.world.loadSceneNow("Menu");
  g.world.frame(0.02f);
  g.world.loadSceneNow("Race");
  EXPECT_TRUE(recorder.recording());
  for (int i = 0; i < 5; ++i) g.world.frame(0.02f);
  g.world.loadScene("Race");  // restarting the race: a scene change at the end of a frame
  g.world.frame(0.02f);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].frameTimes.size(), 6u);
  EXPECT_EQ(kept[0].time.frameCount, 1u);
  g.world.frame(0.02f);
  g.world.loadSceneNow("Menu");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].frameTimes.size(), 1u);
  EXPECT_EQ(kept[1].time.frameCount, 7u);  // the frame after the one that built it
  EXPECT_FALSE(recorder.recording());
}

TEST(ReplayRoundTrip, APressWhoseButtonIsGoneIsCountedAndSkipped) {
  Replay r;
  r.scene = "Race";
  r.frameTimes = {0.02f, 0.02f};
  r.events = {{1, false, UiSystem::ButtonAction::Press, "Canvas/Nowhere"},
              {1, false, UiSystem::ButtonAction::Press, "Canvas/Left"}};
  Game g;
  ReplayPlayer player(g.world, r);
  player.begin(*g.prefs);
  while (!player.finished()) player.stepFrame([&](float dt) { g.world.frame(dt); });
  EXPECT_EQ(player.missedPresses(), 1);
  EXPECT_TRUE(g.find("Canvas/Left").pressed());
}

TEST(ObjectPath, NamesFindTheSameObjectAmongSameNamedSiblingsAndRoots) {
  World w;
  GameObject& a0 = w.create("A");
  GameObject& a1 = w.create("A");
  GameObject& odd = w.create("odd~name", &a1);
  w.create("B", &a1);
  GameObject& b1 = w.create("B", &a1);
  GameObject& deep = w.create("C", &b1);
  for (GameObject* o : {&a0, &a1, &odd, &b1, &deep})
    EXPECT_EQ(findByPath(w, objectPath(*o)), o) << objectPath(*o);
  EXPECT_EQ(objectPath(deep), "A~1/B~1/C");
  EXPECT_EQ(findByPath(w, "A~2"), nullptr);
  EXPECT_EQ(findByPath(w, "A/Missing"), nullptr);
  EXPECT_EQ(findByPath(w, ""), nullptr);
}

}  // namespace
}  // namespace rf
