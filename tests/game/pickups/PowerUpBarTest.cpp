/*
 * Checks how the magnet and nitro bars run down and end their power-ups. A bar's fill serves as
 * the clock: the magnet's loses 0.005 per physics step of 0.02 s while the bar is shown and game
 * time runs. An empty bar in a live race clears the power-up's flag, hides the bar and refills it.
 * The tests set flag, bar and fill by hand instead of collecting a pickup, so these have to be set
 * together.
 */
#include "tests/game/pickups/CarFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace rf::test {
namespace {

using PowerUpBarTest = CarFixture;

TEST_F(PowerUpBarTest, TheMagnetBarDrainsPerPhysicsStepOnlyWhileShown) {
  script->magnetcollected = true;
  gm->MagnetBar->setActive(true);
  // Ten steps of 0.005 take the full bar from 1 to 0.95.
  frames(10);
  EXPECT_NEAR(gm->magnetbarstatus->fillAmount(), 0.95f, 1e-5f);
  // The drain counts steps, not frames: 5 x 0.005 = 0.025 goes, where a drain per frame would
  // leave 0.945.
  frame(0.1f);  // five physics steps in one frame
  EXPECT_NEAR(gm->magnetbarstatus->fillAmount(), 0.925f, 1e-5f);

  world.setTimeScale(0.0f);
  frames(20);
  EXPECT_NEAR(gm->magnetbarstatus->fillAmount(), 0.925f, 1e-5f) << "a paused game keeps its magnet time";
  // Time has to run again before the bar is hidden, or the pause alone would explain why nothing
  // drains.
  world.setTimeScale(1.0f);

  gm->MagnetBar->setActive(false);
  frames(10);
  EXPECT_NEAR(gm->magnetbarstatus->fillAmount(), 0.925f, 1e-5f) << "a hidden bar does not drain";
}

TEST_F(PowerUpBarTest, AFullMagnetLastsTwoHundredPhysicsSteps) {
  script->magnetcollected = true;
  gm->MagnetBar->setActive(true);
  // 199 steps leave 0.005 in the bar. The 200th empties it, and the extra frame gives the expiry
  // check time to act.
  frames(199);
  EXPECT_TRUE(script->magnetcollected);
  frames(2);
  EXPECT_FALSE(script->magnetcollected);
  EXPECT_FALSE(gm->MagnetBar->activeSelf());
  EXPECT_FLOAT_EQ(gm->magnetbarstatus->fillAmount(), 1.0f) << "refilled for the next magnet";
}

struct ExpiryCase {
  const char* name;
  bool live;
  float magnetFill, nosFill;
  bool magnetEnds, nosEnds;
};

void PrintTo(const ExpiryCase& c, std::ostream* os) { *os << c.name; }

class BarExpiry : public CarFixture, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(BarExpiry, EmptyBarsEndTheirPowerUpOnlyInALiveRace) {
  const ExpiryCase& c = GetParam();
  // This flag is static, so it is reached through the class and not through the fixture's manager.
  GameManagerGP::gamestarted = c.live;
  frame();  // the driving controller starts
  script->magnetcollected = script->Nos_activated = true;
  gm->MagnetBar->setActive(true);
  gm->NosBar->setActive(true);
  // Started by hand because no bottle was collected; otherwise there would be no sound for the
  // expiry to stop.
  script->Nos_source->play();
  gm->magnetbarstatus->setFillAmount(c.magnetFill);
  gm->Nosbarstatus->setFillAmount(c.nosFill);
  world.setTimeScale(0.0f);  // no drain: only the expiry acts
  frame();

  EXPECT_EQ(script->magnetcollected, !c.magnetEnds);
  EXPECT_EQ(gm->MagnetBar->activeSelf(), !c.magnetEnds);
  // A bar that ended is full again for the next pickup; one still running keeps its exact fill
  // because time stands still.
  EXPECT_FLOAT_EQ(gm->magnetbarstatus->fillAmount(), c.magnetEnds ? 1.0f : c.magnetFill);
  EXPECT_EQ(script->Nos_activated, !c.nosEnds);
  EXPECT_EQ(gm->NosBar->activeSelf(), !c.nosEnds);
  EXPECT_FLOAT_EQ(gm->Nosbarstatus->fillAmount(), c.nosEnds ? 1.0f : c.nosFill);
  EXPECT_EQ(script->Nos_source->isPlaying(), !c.nosEnds);
}

// The 0.01 row shows that nearly empty does not count as empty, and the last row that empty bars
// change nothing before the race is live.
INSTANTIATE_TEST_SUITE_P(Cases, BarExpiry,
                         ::testing::Values(ExpiryCase{"BothEmptyInARace", true, 0.0f, 0.0f, true, true},
                                           ExpiryCase{"MagnetEmpty", true, 0.0f, 0.5f, true, false},
                                           ExpiryCase{"NitroEmpty", true, 0.3f, 0.0f, false, true},
                                           ExpiryCase{"BothRunning", true, 0.01f, 0.01f, false, false},
                                           ExpiryCase{"BothEmptyBeforeTheStart", false, 0.0f, 0.0f, false,
                                                      false}),
                         byName);

}  // namespace
}  // namespace rf::test
