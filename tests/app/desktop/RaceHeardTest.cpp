// What a fresh install's first race hands the audio device, measured on the
// mixed output as the device callback fills it. The start panel and the
// opening are quiet by design; the start beep comes as the drive begins and
// the music a second later, at full volume.
#include <algorithm>
#include <cmath>

#include "app/desktop/AudioMix.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace rf::test {
namespace {

constexpr int kRate = 48000;

class RaceHeard : public RaceFixture {
 protected:
  // Loudest sample the device plays over `s` seconds of the race, frame by frame.
  float peakOver(float s) {
    float peak = 0.0f;
    std::vector<float> out(kRate / 60);
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) {
      frames(1);
      std::vector<VoiceRequest> voices;
      collectVoices(app->world, app->audio.mixer(), voices);
      device.update(voices);
      std::fill(out.begin(), out.end(), 0.0f);
      device.mix(out.data(), static_cast<int>(out.size()));
      for (float v : out) peak = std::max(peak, std::fabs(v));
    }
    return peak;
  }
  VoiceMixer device{kRate};
};

TEST_F(RaceHeard, AFreshInstallStartedInTheRaceIsHeardOnceTheDriveBegins) {
  startRace(keys::TimeMode, 1);  // a fresh store: the menu's first-run step never ran
  EXPECT_FLOAT_EQ(app->prefs->getFloat("musicvalue", 0.0f), 1.0f);
  EXPECT_EQ(peakOver(1.5f), 0.0f) << "the loading cover and the start panel";
  gm().Gameplay_Buttons("start");
  EXPECT_EQ(peakOver(9.8f), 0.0f) << "the opening has no sound of its own";
  EXPECT_GT(peakOver(0.4f), 0.05f) << "the start beep as the drive begins";
  ASSERT_TRUE(move().enabled());
  peakOver(1.0f);
  EXPECT_GT(peakOver(2.0f), 0.2f) << "the race music at full volume";
}

}  // namespace
}  // namespace rf::test
