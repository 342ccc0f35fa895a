// What tells the HUD's states apart: the low fuel and low time warnings, and
// in the colour-blind-safe look an icon and a pattern for every bar.
#include <cmath>
#include <set>
#include <tuple>

#include "RaceFixture.hpp"
#include "content/race/HudPalette.hpp"
#include "game/race/HudWarnings.hpp"

namespace rf::test {
namespace {

// Reads the HUD of a running race, so the helpers need startRace to have built the scene first.
// Their pointers belong to that scene and must not be kept across a new one.
class HudLookTest : public RaceFixture {
 protected:
  HudWarnings& warnings() { return *app->world.findObjectOfType<HudWarnings>(); }
  // The bar's icon sprite, pattern sprite and label, "" where it has none.
  std::tuple<std::string, std::string, std::string> marks(const GameObject& track) {
    // A missing child gives "", so a bar without marks can still be compared; a child that is
    // there must carry an Image.
    auto sprite = [&](const char* part) {
      const GameObject* o = track.findChild(part);
      return o ? o->get<Image>()->sprite : std::string();
    };
    const GameObject* label = track.findChild("Label");
    return {sprite("Icon"), sprite("Pattern"), label ? label->get<Text>()->text : ""};
  }
  // The tracks of the fuel gauge, the health bar and the two power-up bars.
  std::vector<GameObject*> tracks() {
    // The health bar is reached from its fill up to the parent, the other three from their root
    // object down to the first child.
    return {gm().fuelobject->child(0), gm().healthbar->gameObject().parent(), gm().MagnetBar->child(0),
            gm().NosBar->child(0)};
  }
};

TEST_F(HudLookTest, TheColourSafeLookGivesEveryBarItsOwnIconOrPattern) {
  makeApp();
  // The preference is set between makeApp and startRace, so that the race's HUD starts out in the
  // colour-safe look.
  app->prefs->setInt("colourblind", 1);
  startRace(1, 2);
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  for (GameObject* track : tracks()) {
    const auto m = marks(*track);
    SCOPED_TRACE(track->name());
    // insert reports false when the same icon, pattern and label are already in the set, so one
    // differing mark is enough to pass.
    EXPECT_TRUE(seen.insert(m).second) << "two bars look alike without colour";
    // The health bar may go without an icon, but its three marks together must still be unique.
    if (track != gm().healthbar->gameObject().parent()) {
      EXPECT_NE(std::get<0>(m), "") << "no icon";
    }
  }
  EXPECT_EQ(std::get<1>(marks(*gm().NosBar->child(0))), "stripes");
  EXPECT_EQ(std::get<1>(marks(*gm().MagnetBar->child(0))), "dots");
}

// How a colour looks to someone without one kind of cone: the simulation of
// Machado, Oliveira and Fernandes (2009) at full severity, on linear RGB.
Vec3 seenWithout(const char* kind, Vec4 srgb) {
  // Copied into a string so that == compares the text and not the pointers.
  const std::string k = kind;
  // glm fills matrices by column: the first three numbers are what the input's red adds to the
  // output's red, green and blue. Each row sums to about 1, so greys stay grey. Any kind other
  // than red or green takes the last matrix.
  const glm::mat3 m = k == "red"     ? glm::mat3(0.152286f, 0.114503f, -0.003882f, 1.052583f, 0.786281f,
                                                 -0.048116f, -0.204868f, 0.099216f, 1.051998f)
                      : k == "green" ? glm::mat3(0.367322f, 0.280085f, -0.01182f, 0.860646f, 0.672501f,
                                                 0.04294f, -0.227968f, 0.047413f, 0.968881f)
                                     : glm::mat3(1.255528f, -0.078411f, 0.004733f, -0.076749f, 0.930809f,
                                                 0.691367f, -0.178779f, 0.147602f, 0.3039f);
  const Vec3 linear = glm::pow(Vec3(srgb), Vec3(2.2f));
  // The matrix can leave the 0 to 1 range, and pow of a negative base is undefined, so the clamp
  // comes first. Pure red seen without the red cone has a linear blue of -0.0039, which becomes 0.
  return glm::pow(glm::clamp(m * linear, 0.0f, 1.0f), Vec3(1 / 2.2f));
}

TEST(HudPaletteTest, TheColourSafeLookKeepsPickupsAndBarsApartForEachColourBlindness) {
  World world;
  auto prefs = makeMemoryPrefStore();
  prefs->setInt("colourblind", 1);
  world.provide<PrefStore>(prefs.get());
  const HudPalette p = hudPalette(world);
  ASSERT_TRUE(p.colourSafe);
  // Only colours that must be told apart share a group. Starting b at a + 1 takes each pair once:
  // four colours give 6 pairs, checked for three kinds of blindness. The 0.15 is a distance in
  // RGB, where black to white is about 1.73.
  const struct {
    const char* what;
    std::vector<Vec4> colours;
  } groups[] = {{"pickups", {p.coin, p.fuel, p.nitro, p.magnet}},
                {"bars", {p.fuel, p.nitro, p.magnet, p.health}},
                {"low fuel", {p.fuel, p.warning}}};
  for (const auto& g : groups)
    for (const char* kind : {"red", "green", "blue"})
      for (size_t a = 0; a < g.colours.size(); ++a)
        for (size_t b = a + 1; b < g.colours.size(); ++b)
          EXPECT_GT(glm::distance(seenWithout(kind, g.colours[a]), seenWithout(kind, g.colours[b])), 0.15f)
              << g.what << " " << a << " and " << b << " look alike without the " << kind << " cone";
}

TEST(FillPatternTest, ThePatternEmptiesWithTheBar) {
  World world;
  Image *fill = nullptr, *over = nullptr;
  world.build([&] {
    GameObject& bar = world.create("Bar");
    fill = &world.create("Fill", &bar).add<Image>();
    GameObject& o = world.create("Pattern", &bar);
    over = &o.add<Image>();
    auto& keep = o.add<FillPattern>();
    keep.source = fill;
    keep.pattern = over;
  });
  // Changed after the build, so the pattern can match only if FillPattern copies the amount during
  // the frame that follows.
  fill->setFillAmount(0.3f);
  world.frame(0.1f);
  EXPECT_FLOAT_EQ(over->fillAmount(), 0.3f);
}

// The preference is left unset here, so this also checks that the standard look is the default.
TEST_F(HudLookTest, TheStandardLookHasNoIconsOrPatternsOnTheBars) {
  startRace(1, 2);
  for (GameObject* track : tracks()) {
    SCOPED_TRACE(track->name());
    EXPECT_EQ(track->findChild("Icon"), nullptr);
    EXPECT_EQ(track->findChild("Pattern"), nullptr);
  }
  EXPECT_FALSE(warnings().fuelAlarm) << "no alarm icon: the warning is the colour";
}

TEST_F(HudLookTest, LowFuelTakesTheWarningColourAndTheColourSafeAlarmBlinks) {
  makeApp();
  app->prefs->setInt("colourblind", 1);
  startRace(1, 2);
  startDriving();
  Image& fuel = *gm().fuelslider;
  // A copy, not a reference: the bar's colour changes below and has to be compared with the one it
  // started with.
  const Vec4 full = fuel.color;
  fuel.setFillAmount(0.2f);
  frames(1);
  EXPECT_TRUE(warnings().fuelLow());
  EXPECT_NE(fuel.color, full);
  // Each frame sets one of the two flags, by whether the alarm is on, so both end up true only if
  // it was seen lit and dark.
  bool lit = false, dark = false;
  for (int i = 0; i < 60; ++i) {  // a second of frames: the alarm goes on and off
    frames(1);
    (warnings().fuelAlarm->activeSelf() ? lit : dark) = true;
  }
  EXPECT_TRUE(lit && dark);
  // Refilling must undo the warning: the first colour returns and the alarm goes off instead of
  // stopping in whichever phase it was.
  fuel.setFillAmount(0.9f);
  frames(1);
  EXPECT_FALSE(warnings().fuelLow());
  EXPECT_EQ(fuel.color, full);
  EXPECT_FALSE(warnings().fuelAlarm->activeSelf());
}

TEST_F(HudLookTest, TheLastTenSecondsOfTheClockAreAWarningInTimeModeOnly) {
  startRace(0, 2);
  startDriving();
  Text& clock = *warnings().clockText;
  const Vec4 normal = clock.color;
  // Writing the clock directly skips the drive: 30 s is outside the last ten seconds and 9 s is
  // inside. One frame must run after each write before the warning is read.
  Nib_Timer::Count = 30.0f;
  frames(1);
  EXPECT_FALSE(warnings().timeLow());
  Nib_Timer::Count = 9.0f;
  frames(1);
  EXPECT_TRUE(warnings().timeLow());
  EXPECT_NE(clock.color, normal);
  EXPECT_FALSE(warnings().fuelLow()) << "no fuel gauge in time mode";
}

}  // namespace
}  // namespace rf::test
