// The road generator: environment set-up, the segment patterns, placement and
// the hand-over with the driving controller.
#include <set>
#include <string>
#include <vector>

#include "engine/automation/Fields.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/road/Track_Genrator.hpp"
#include "tests/game/road/RoadFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

// A template that makes an empty, named root at a fixed offset, with the
// "trackreset" volume as a direct child as every segment has.
Template named(const std::string& name, Vec3 offset = Vec3(0.0f), Vec3 euler = Vec3(0.0f)) {
  // The arguments are captured by value because the template runs later, possibly many times,
  // after the caller's strings are gone. Each run makes a fresh root.
  return [name, offset, euler](World& w) -> GameObject& {
    GameObject& root = w.create(name);
    root.transform().setLocalPosition(offset);
    root.transform().setLocalEuler(euler);
    GameObject& reset = w.create("trackreset", &root);
    reset.setTag("trackreset");
    Collider& c = reset.add<Collider>();
    c.isTrigger = true;
    c.size = {40, 6, 4};
    // The volume is 4 deep around z 132, so it spans 130 to 134, just past the 128 length of a
    // segment: the player leaves it only once it is off that segment. The 40 width covers all the
    // lanes.
    c.center = {2.5f, 2, 132};
    return root;
  };
}

// Names end in the index, as in "snowA0", "snowA1". The pattern checks cut off one last character
// to get the set's name, so n must not go above 10.
std::vector<Template> set(const std::string& prefix, int n) {
  std::vector<Template> out;
  for (int i = 0; i < n; ++i) out.push_back(named(prefix + std::to_string(i)));
  return out;
}

// Far from the other values the tests use, because a negative number such as -4 is itself a case:
// an unknown environment that really is stored.
constexpr int kAbsent = -1000;

class TrackGenratorTest : public RoadFixture {
 protected:
  explicit TrackGenratorTest(uint64_t seed = 7) : RoadFixture(seed) {}

  // Builds the generator for an environment ("Env" absent when env < 0) and lets it start.
  Track_Genrator& generator(int env) {  // kAbsent: "Env" never stored
    if (env != kAbsent) app().prefs->setInt("Env", env);
    world.build([&] {
      desertLight = &light("DesertLight");
      snowLight = &light("SnowLight");
      cityLight = &light("CityLight");
      snow = &world.create("Snow");
      // Starts hidden so that a test can see the generator switch it on. The three lights start
      // shown, so for them the tests can see the unwanted ones switched off.
      snow->setActive(false);
      GameObject& o = world.create("Track_Genrator");
      g = &o.add<Track_Genrator>();
      g->cityPatches = set("city", 3);
      g->snowPatches1 = set("snowA", 2);
      g->snowPatches2 = set("snowB", 2);
      // The third snow set and the fifth desert set hold the features, marked by an F in the name.
      // The other snow and desert sets are the plain ones.
      g->snowPatches3 = set("snowF", 3);
      g->desertPatches1 = set("desert0_", 2);
      g->desertPatches2 = set("desert1_", 2);
      g->desertPatches3 = set("desert2_", 2);
      g->desertPatches4 = set("desert3_", 2);
      g->desertPatches5 = set("desertF", 3);
      for (const char* e : {"startcity", "startsnow", "startdesert"}) {
        GameObject& s = world.create(e);
        s.setActive(false);
        (std::string(e) == "startcity"   ? g->startcityenv
         : std::string(e) == "startsnow" ? g->startsnowenv
                                         : g->startdesertenv)
            .emplace_back(s);
      }
      g->snowParicales = ObjRef(snow);
      // Each sky gets its own pure colour, so the top colour found in the render settings tells
      // which of the three was applied.
      g->SkyboxDesert.top = {1, 0, 0};
      g->SkyboxSnow.top = {0, 1, 0};
      g->SkyboxCity.top = {0, 0, 1};
      g->DesertDirectionalLight = ObjRef(desertLight);
      g->SnowDirectionalLight = ObjRef(snowLight);
      g->CityDirectionalLight = ObjRef(cityLight);
    });
    step();
    return *g;
  }
  GameObject& light(const char* name) {
    GameObject& o = world.create(name);
    o.add<Light>();
    return o;
  }
  // Names of the segments that the next `n` calls place.
  std::vector<std::string> calls(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      // Called directly, with no trigger contact, so the pattern can be checked without driving.
      // An empty name in the result stands for no segment.
      g->ResetTrack();
      out.push_back(g->lastPlaced() ? g->lastPlaced()->name() : "");
    }
    return out;
  }
  // Reads the object's own flag, and gives false as well when no object has the name.
  bool active(const char* name) const {
    for (const auto& o : world.objects())
      if (o->name() == name) return o->activeSelf();
    return false;
  }

  Track_Genrator* g = nullptr;
  GameObject *desertLight = nullptr, *snowLight = nullptr, *cityLight = nullptr, *snow = nullptr;
};

// One stored environment and the look it must give. For the unknown ones, with all three flags
// false, ambient and skyTop are not used: the test compares with the settings from before.
struct EnvCase {
  int env;  // kAbsent: never stored
  bool desert, snow, city;
  Vec3 ambient;  // 0..255
  Vec3 skyTop;
};

// "Env 1: snow", "Env never stored: desert".
std::string envLabel(const EnvCase& c) {
  const std::string stored = c.env == kAbsent ? "never stored" : std::to_string(c.env);
  const char* look = c.desert ? "desert" : c.snow ? "snow" : c.city ? "city" : "none";
  return "Env " + stored + ": " + look;
}

void PrintTo(const EnvCase& c, std::ostream* os) { *os << envLabel(c); }

class EnvironmentSetUp : public TrackGenratorTest, public ::testing::WithParamInterface<EnvCase> {};

TEST_P(EnvironmentSetUp, SwitchesOnTheChosenLookOnly) {
  const EnvCase c = GetParam();
  RenderSettings& look = app().render;
  // A copy, while look is a reference: it must be taken before the generator starts, or it would
  // hold the changed settings.
  const RenderSettings before = look;
  generator(c.env);
  EXPECT_EQ(g->isDessert, c.desert);
  EXPECT_EQ(g->isSnow, c.snow);
  EXPECT_EQ(g->isCity, c.city);
  const bool any = c.desert || c.snow || c.city;
  // An unknown environment leaves every light as the scene built it (all on here).
  EXPECT_EQ(desertLight->activeSelf(), any ? c.desert : true);
  EXPECT_EQ(snowLight->activeSelf(), any ? c.snow : true);
  EXPECT_EQ(cityLight->activeSelf(), any ? c.city : true);
  EXPECT_EQ(snow->activeSelf(), c.snow);
  EXPECT_EQ(active("startdesert"), c.desert);
  EXPECT_EQ(active("startsnow"), c.snow);
  EXPECT_EQ(active("startcity"), c.city);
  const Vec3 ambient = any ? c.ambient / 255.0f : before.ambient;
  EXPECT_NEAR(look.ambient.r, ambient.r, 1e-6);
  EXPECT_NEAR(look.ambient.g, ambient.g, 1e-6);
  EXPECT_NEAR(look.ambient.b, ambient.b, 1e-6);
  const Vec3 top = any ? c.skyTop : before.skyTop;
  EXPECT_EQ(look.skyTop, top);
}

INSTANTIATE_TEST_SUITE_P(Env, EnvironmentSetUp,
                         ::testing::Values(EnvCase{kAbsent, true, false, false, {255, 255, 255}, {1, 0, 0}},
                                           EnvCase{0, true, false, false, {255, 255, 255}, {1, 0, 0}},
                                           EnvCase{1, false, true, false, {181, 181, 181}, {0, 1, 0}},
                                           EnvCase{2, false, false, true, {246, 182, 141}, {0, 0, 1}},
                                           EnvCase{3, false, false, false, {0, 0, 0}, {0, 0, 0}},
                                           EnvCase{-4, false, false, false, {0, 0, 0}, {0, 0, 0}}),
                         namedBy(envLabel));

TEST_F(TrackGenratorTest, UnknownEnvironmentPlacesNothing) {
  generator(5);
  EXPECT_EQ(calls(3), (std::vector<std::string>{"", "", ""}));
}

TEST_F(TrackGenratorTest, PlacesNothingBeforeTheRaceStarts) {
  generator(1);
  GameManagerGP::gamestarted = false;
  const size_t objects = world.liveObjectCount();
  EXPECT_EQ(calls(2), (std::vector<std::string>{"", ""}));
  // The count also catches a segment that was created but not reported by lastPlaced().
  EXPECT_EQ(world.liveObjectCount(), objects);
  // The run does not advance either: once started, the first call is plain.
  GameManagerGP::gamestarted = true;
  EXPECT_EQ(calls(1)[0].substr(0, 4), "snow");
  EXPECT_NE(calls(1)[0].substr(0, 5), "snowF");
}

// Runs of four plain segments from one set, then a feature that differs from
// the last one and, first of all, from template 0.
void expectRunsOfFive(const std::vector<std::string>& placed, const std::string& featurePrefix) {
  // Seeding this with template 0 makes the first feature subject to the same check: with three
  // features it must be number 1 or 2.
  std::string previousFeature = featurePrefix + "0";
  // Only whole runs are checked; up to four names left at the end are ignored.
  for (size_t run = 0; run + 5 <= placed.size(); run += 5) {
    // Cutting the index off the first name gives the run's set, for example "desert2_1" becomes
    // "desert2_". The next three names must give the same.
    const std::string plainSet = placed[run].substr(0, placed[run].size() - 1);
    for (size_t i = run; i < run + 4; ++i) {
      // With start position 0, rfind can match only at the front, so this is a test for a prefix:
      // npos means the name is not a feature.
      EXPECT_EQ(placed[i].rfind(featurePrefix, 0), std::string::npos) << "call " << i << ": " << placed[i];
      EXPECT_EQ(placed[i].substr(0, placed[i].size() - 1), plainSet) << "call " << i << " left its run's set";
    }
    const std::string& feature = placed[run + 4];
    EXPECT_EQ(feature.rfind(featurePrefix, 0), 0u) << "call " << run + 4 << ": " << feature;
    EXPECT_NE(feature, previousFeature) << "call " << run + 4;
    previousFeature = feature;
  }
}

// Repeats the pattern tests with different random seeds, since a rule such as "no feature twice in
// a row" could hold by luck for one of them.
class Patterns : public TrackGenratorTest, public ::testing::WithParamInterface<uint64_t> {
 protected:
  Patterns() : TrackGenratorTest(GetParam()) {}
};

TEST_P(Patterns, SnowFirstTenCallsArePlainFourTimesThenAFeatureTwice) {
  generator(1);
  const std::vector<std::string> placed = calls(10);
  expectRunsOfFive(placed, "snowF");
}

TEST_P(Patterns, DesertRunsComeFromOneOfFourSetsAndFeaturesNeverRepeat) {
  generator(0);
  // Sixty calls make twelve runs, so twelve features are compared, each with the one before it.
  const std::vector<std::string> placed = calls(60);
  expectRunsOfFive(placed, "desertF");
}

// The end of the range is left out: seeds 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, Patterns, ::testing::Range<uint64_t>(1, 13));

TEST_F(TrackGenratorTest, DesertServesEveryPlainSetOverARace) {
  generator(0);
  std::set<std::string> sets;
  // 200 calls are 40 runs, each drawing one of the four sets, which gives every set ample chances.
  // The first eight characters are the set's name, as in "desert3_".
  for (const std::string& name : calls(200))
    if (name.rfind("desertF", 0) != 0) sets.insert(name.substr(0, 8));
  EXPECT_EQ(sets, (std::set<std::string>{"desert0_", "desert1_", "desert2_", "desert3_"}));
}

// Fields set from outside (a script's `set`) must never index past a set:
// a desert run's set index is 0..3, snow has two plain sets.
TEST_F(TrackGenratorTest, EnvironmentOrSetIndexChangedFromOutsideStaysInsideTheSets) {
  const struct {
    // drawnIn is the environment the run starts in; setIndex is the value then forced on it. Index
    // 3 is valid for the desert but not for snow, and the others are out of range for snow too.
    int drawnIn;
    int setIndex;
  } cases[] = {{0, -1}, {0, 3}, {0, 1000}, {1, -7}, {1, 2}};
  for (const auto& c : cases) {
    Track_Genrator& t = generator(c.drawnIn);
    calls(2);  // mid-run: the set index stays until the run ends
    FieldValue yes{FieldValue::Kind::Flag, "true", 0, true};
    FieldValue index{FieldValue::Kind::Integer, std::to_string(c.setIndex), c.setIndex, false};
    ASSERT_TRUE(setBehaviourField(t, "isSnow", yes, "isSnow").error.empty());
    ASSERT_TRUE(setBehaviourField(t, "RandomFromTwoEmpty", index, "RandomFromTwoEmpty").error.empty());
    t.isDessert = false;
    // Twelve more calls finish the run under way, with its forced index, and go on through later
    // runs that draw their own.
    for (const std::string& name : calls(12)) EXPECT_EQ(name.rfind("snow", 0), 0u) << name;
  }
}

TEST_F(TrackGenratorTest, CityPicksFreelyWithRepeats) {
  generator(2);
  const std::vector<std::string> placed = calls(60);
  std::set<std::string> seen(placed.begin(), placed.end());
  EXPECT_EQ(seen, (std::set<std::string>{"city0", "city1", "city2"}));
  int repeats = 0;
  // Counts neighbours with the same name. Snow and desert forbid that for features; the city has
  // no such rule, so over 60 draws from three templates some must appear.
  for (size_t i = 1; i < placed.size(); ++i) repeats += placed[i] == placed[i - 1];
  EXPECT_GT(repeats, 0);
}

TEST_F(TrackGenratorTest, PlacesTheCopy896BeyondThePassedSegmentWithTheTemplatesRotation) {
  generator(2);
  g->cityPatches = {named("tilted", {1.5f, -0.5f, 10.0f}, {0, 90, 0})};
  // Stands in for the z of a passed segment, which the driving controller supplies in a real race.
  move->getzValue = 1280.0f;
  g->ResetTrack();
  GameObject* s = g->lastPlaced();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->parent(), nullptr);
  const Vec3 p = s->transform().position();
  EXPECT_FLOAT_EQ(p.x, 1.5f);
  EXPECT_FLOAT_EQ(p.y, -0.5f);
  // The three parts add up: 10 from the template, 896 for seven segments of 128, and 1280 for the
  // passed one, 2186 in all. x and y come from the template unchanged.
  EXPECT_FLOAT_EQ(p.z, 10.0f + 896.0f + 1280.0f);
  EXPECT_NEAR(s->transform().euler().y, 90.0f, 1e-3);
}

TEST_F(TrackGenratorTest, AFeatureSetOfOneIsPlacedInsteadOfDrawingForever) {
  generator(1);
  // A feature must differ from the last one, which a set of one can never satisfy; a draw repeated
  // until it differs would hang here. Calls 5 and 10 must both place the single template.
  g->snowPatches3 = {named("onlyFeature")};
  const std::vector<std::string> placed = calls(10);
  EXPECT_EQ(placed[4], "onlyFeature");
  EXPECT_EQ(placed[9], "onlyFeature");
}

// --- the hand-over with the driving controller, through real trigger contacts

class HandOver : public TrackGenratorTest {
 protected:
  // A start road of seven segments, 0..896, and the player driving through it.
  void startRoad() {
    generator(2);
    // With a single template every new segment is called "next", so count() can tell the new ones
    // from the start road.
    g->cityPatches = {named("next")};
    world.build([&] {
      for (int i = 0; i < 7; ++i) {
        GameObject& s = named("road" + std::to_string(i))(world);
        s.transform().setLocalPosition({0, 0, i * 128.0f});
      }
    });
    // The player's body reaches 2.2 ahead of its centre, to z 122.2, so it starts clear of the
    // first volume at 130.
    placePlayer(120);
    step(2);
  }
  // Drives the player forward in small steps up to z.
  void driveTo(float z) {
    while (player->transform().position().z < z) {
      // Steps of 1 are shorter than the 4 deep volume, so the player is seen inside it before it
      // is seen outside. One jump to z could miss the contact and no segment would be handed over.
      player->transform().translate({0, 0, 1.0f});
      step();
    }
  }
  int count(const std::string& prefix) const {
    int n = 0;
    // Destroyed objects can still be in the world's list and must not count.
    for (const auto& o : world.objects()) n += !o->isDestroyed() && o->name().rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(HandOver, LeavingASegmentPlacesOne896AheadAndDestroysThePassedOne) {
  startRoad();
  // At 140 the rear of the body is at 137.8, past the first volume's end at 134, but the front is
  // far from the second volume at 258.
  driveTo(140);
  EXPECT_EQ(count("road0"), 0);
  ASSERT_EQ(count("next"), 1);
  // The start road ends at 6 * 128 + 128 = 896, so the new segment joins on without a gap.
  EXPECT_FLOAT_EQ(world.find("next")->transform().position().z, 896.0f);
  driveTo(268);
  EXPECT_EQ(count("road1"), 0);
  EXPECT_EQ(count("next"), 2);
  EXPECT_EQ(count("road") + count("next"), 7);
}

TEST_F(HandOver, AnExitBeforeTheStartCreatesNothingButStillDestroysThePassedSegment) {
  startRoad();
  GameManagerGP::gamestarted = false;
  driveTo(140);
  EXPECT_EQ(count("road0"), 0);
  EXPECT_EQ(count("next"), 0);
}

TEST_F(HandOver, AfterBeforeFinishPassedSegmentsStayWhileNewOnesAreAdded) {
  startRoad();
  gm->notGenerated = true;
  // By z 400 the player has left the volumes around 132, 260 and 388, hence three new segments
  // beside the seven old ones.
  driveTo(400);
  EXPECT_EQ(count("road"), 7);
  EXPECT_EQ(count("next"), 3);
}

}  // namespace
}  // namespace rf::test
