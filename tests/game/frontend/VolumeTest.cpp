// The volume sliders: stored values, mixer levels in decibels, apply and cancel.
#include <gtest/gtest.h>

#include "FrontendFixture.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Ui.hpp"
#include "game/frontend/Volumecontroller.hpp"

namespace rf::test {
namespace {

// Checks the way from a slider to the mixer and the store. Moving a slider raises its change
// event, the controller stores the value under "MusicVolpp" or "SoundVolpp" and sets the mixer
// level in decibels. The applied values are kept apart under "musicvalue" and "soundvalue"; apply
// and cancel copy between the two pairs, then call setagain() to bring sliders and mixer in line.
// Values a start should find are stored before openSettings().
class VolumeTest : public FrontendFixture {
 protected:
  VolumeTest() { world.provide<AudioSystem>(&audio); }

  void openSettings() {
    world.build([&] {
      GameObject& page = world.create("Setting_panel");
      volumes = &page.add<Volumecontroller>();
      music = &world.create("Musicslider", &page).add<Slider>();
      sound = &world.create("soundslider", &page).add<Slider>();
      volumes->Musicslider = music;
      volumes->soundslider = sound;
      // These links carry a slider's move to the controller; without them setValue() would change
      // neither the store nor the mixer.
      music->onValueChanged.push_back([this](float v) { volumes->MusicVolume(v); });
      sound->onValueChanged.push_back([this](float v) { volumes->SoundVolume(v); });
    });
    world.frame(0.1f);
  }
  float musicDb() const { return audio.mixer().parameter("MusicVol"); }
  float soundDb() const { return audio.mixer().parameter("SoundVol"); }
  // The menu's settings commands around the sliders.
  void settingapply() {
    // Slider keys go to the applied keys, so a later cancel comes back to these levels.
    prefs->setFloat("musicvalue", prefs->getFloat("MusicVolpp"));
    prefs->setFloat("soundvalue", prefs->getFloat("SoundVolpp"));
    Volumecontroller::instance->setagain();
  }
  void settingcancel() {
    // The opposite direction: the applied keys overwrite what the sliders stored, and setagain()
    // moves the sliders back.
    prefs->setFloat("MusicVolpp", prefs->getFloat("musicvalue"));
    prefs->setFloat("SoundVolpp", prefs->getFloat("soundvalue"));
    Volumecontroller::instance->setagain();
  }

  AudioSystem audio{world};
  Volumecontroller* volumes = nullptr;
  Slider* music = nullptr;
  Slider* sound = nullptr;
};

TEST_F(VolumeTest, AFirstRunStartsBothSlidersAndBothAppliedValuesAtFullVolume) {
  openSettings();
  for (const char* key : {"MusicVolpp", "SoundVolpp", "musicvalue", "soundvalue"})
    EXPECT_EQ(prefs->getFloat(key), 1.0f) << key;
  EXPECT_EQ(music->value(), 1.0f);
  EXPECT_EQ(sound->value(), 1.0f);
  EXPECT_EQ(musicDb(), 0.0f);
  EXPECT_EQ(soundDb(), 0.0f);
  EXPECT_EQ(Volumecontroller::instance.get(), volumes);
}

TEST_F(VolumeTest, ASliderSetsItsGroupAtTwentyTimesTheLogOfItsValue) {
  openSettings();
  struct Case {
    float slider, stored, decibels;
  };
  // 20 * log10(0.5) is -6.0206 and 0.1 gives -20. Zero has no logarithm, so 0.0001 is stored in
  // its place, which gives -80.
  for (const Case& c : {Case{1.0f, 1.0f, 0.0f}, Case{0.5f, 0.5f, -6.0206f}, Case{0.1f, 0.1f, -20.0f},
                        Case{0.0f, 0.0001f, -80.0f}}) {
    SCOPED_TRACE(c.slider);
    music->setValue(c.slider == 1.0f ? 0.7f : 1.0f);  // a change, so the event fires
    music->setValue(c.slider);
    EXPECT_FLOAT_EQ(prefs->getFloat("MusicVolpp"), c.stored);
    EXPECT_NEAR(musicDb(), c.decibels, 1e-3);
    sound->setValue(c.slider == 1.0f ? 0.7f : 1.0f);
    sound->setValue(c.slider);
    EXPECT_FLOAT_EQ(prefs->getFloat("SoundVolpp"), c.stored);
    EXPECT_NEAR(soundDb(), c.decibels, 1e-3);
  }
  // By the formula -80 dB would still be a gain of 0.0001; the mixer has to treat it as exactly
  // zero.
  EXPECT_EQ(audio.mixer().gain(AudioMixer::Group::Sound), 0.0f) << "-80 dB is silence";
}

TEST_F(VolumeTest, CancelRestoresTheAppliedLevelAndApplyKeepsTheNewOneAcrossAMenuStart) {
  openSettings();
  music->setValue(0.25f);
  sound->setValue(0.0f);
  settingcancel();
  EXPECT_EQ(music->value(), 1.0f);
  EXPECT_EQ(sound->value(), 1.0f);
  EXPECT_EQ(musicDb(), 0.0f);
  EXPECT_EQ(soundDb(), 0.0f);

  // The cancel put both sliders back to 1, so the same two moves are changes again and raise their
  // events.
  music->setValue(0.25f);
  sound->setValue(0.0f);
  settingapply();
  EXPECT_EQ(prefs->getFloat("musicvalue"), 0.25f);
  EXPECT_EQ(prefs->getFloat("soundvalue"), 0.0001f);
  // The next menu start: a fresh controller keeps what was applied.
  world.destroy(volumes->gameObject());
  world.frame(0.1f);
  // Moves the mixer off the applied level, so the -12.0412 dB below, 20 * log10(0.25), must come
  // from the new controller.
  audio.mixer().setParameter("MusicVol", 0.0f);
  openSettings();
  EXPECT_EQ(music->value(), 0.25f);
  EXPECT_NEAR(musicDb(), -12.0412f, 1e-3);
  EXPECT_NEAR(soundDb(), -80.0f, 1e-3);
}

TEST_F(VolumeTest, AStoredValueOutsideTheSliderRangeIsPlayedAsTheSliderShowsIt) {
  // Both first-run marks are set, so the start keeps the values below and does not replace them
  // with full volume.
  prefs->setInt("fopensound", 1);
  prefs->setInt("myfirst", 1);
  // 3 is played as the slider's upper end 1, which is 0 dB; -1 is played as its lower end 0, which
  // is -80 dB.
  prefs->setFloat("MusicVolpp", 3.0f);
  prefs->setFloat("SoundVolpp", -1.0f);
  openSettings();
  EXPECT_EQ(musicDb(), 0.0f);
  EXPECT_NEAR(soundDb(), -80.0f, 1e-3);
  EXPECT_EQ(music->value(), 1.0f);
}

}  // namespace
}  // namespace rf::test
