// The volume sliders change what the audio device is handed: measured on the
// mixed output buffer, as the device callback fills it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/AudioMix.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/Ui.hpp"
#include "game/frontend/Volumecontroller.hpp"

namespace rf {
namespace {

constexpr int kRate = 48000;

// One second holds exactly 440 whole cycles, so the looped clip joins end to start without a jump
// that could raise the measured peak.
ClipPtr tone() {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = kRate;
  std::vector<float> wave(kRate);
  for (int i = 0; i < kRate; ++i) wave[i] = 0.5f * std::sin(6.2831853f * 440.0f * i / kRate);
  c->setSamples(wave);
  return c;
}

// Members are destroyed in reverse order, so the store, declared first, outlives the world that
// was handed its raw pointer, and the world outlives the audio system built on it.
struct HeardVolume : testing::Test {
  std::unique_ptr<PrefStore> prefs = makeMemoryPrefStore();
  World world;
  AudioSystem audio{world};
  Volumecontroller* volumes = nullptr;
  Slider* music = nullptr;
  Slider* sound = nullptr;
  VoiceMixer device{kRate};

  void SetUp() override {
    world.provide<PrefStore>(prefs.get());
    world.provide<AudioSystem>(&audio);
    world.build([&] {
      GameObject& o = world.create("Settings");
      volumes = &o.add<Volumecontroller>();
      music = &world.create("Music", &o).add<Slider>();
      sound = &world.create("Sound", &o).add<Slider>();
      volumes->Musicslider = music;
      volumes->soundslider = sound;
      music->onValueChanged.push_back([this](float v) { volumes->MusicVolume(v); });
      sound->onValueChanged.push_back([this](float v) { volumes->SoundVolume(v); });
      // Both sources play the same wave from the same start, so their crests line up and the mixed
      // peak is the plain sum of the two.
      for (auto [name, group] :
           {std::pair{"Song", AudioMixer::Group::Music}, {"Engine", AudioMixer::Group::Sound}}) {
        auto& s = world.create(name).add<AudioSource>();
        s.clip = tone();
        s.loop = true;
        s.playOnEnable = true;
        s.group = group;
      }
    });
    world.frame(1.0f / 60);
  }
  // The peak of the next 100 ms the device would play.
  float peak() {
    // The frame runs before the voices are collected, so a slider moved just before this call is
    // measured. The 4800 samples span 44 cycles of the tone, enough to hold a crest wherever
    // playback stands.
    world.frame(1.0f / 60);
    std::vector<VoiceRequest> voices;
    collectVoices(world, audio.mixer(), voices);
    device.update(voices);
    std::vector<float> out(kRate / 10, 0.0f);
    device.mix(out.data(), static_cast<int>(out.size()));
    float p = 0;
    for (float s : out) p = std::max(p, std::fabs(s));
    return p;
  }
};

TEST_F(HeardVolume, EachSliderScalesItsGroupInTheMixedOutput) {
  const float full = peak();
  ASSERT_NEAR(full, 1.0f, 0.02f) << "two tones of 0.5 at 0 dB";
  struct Case {
    float music, sound, expected;
  };
  // Expected is 0.5 * music + 0.5 * sound: 0.5 and 1.0 give 0.25 + 0.5 = 0.75. The last case shows
  // that a group comes back from silence.
  for (const Case& c : {Case{0.5f, 1.0f, 0.75f}, Case{0.0f, 1.0f, 0.5f}, Case{0.0f, 0.1f, 0.05f},
                        Case{0.0f, 0.0f, 0.0f}, Case{1.0f, 1.0f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
    music->setValue(c.music);
    sound->setValue(c.sound);
    EXPECT_NEAR(peak(), c.expected, 0.02f);
  }
}

TEST_F(HeardVolume, CancelBringsBackWhatWasHeardBefore) {
  music->setValue(0.0f);
  sound->setValue(0.0f);
  EXPECT_EQ(peak(), 0.0f);
  // Moving the sliders leaves musicvalue and soundvalue at full, so copying them over the working
  // values and calling setagain undoes both moves.
  prefs->setFloat("MusicVolpp", prefs->getFloat("musicvalue"));
  prefs->setFloat("SoundVolpp", prefs->getFloat("soundvalue"));
  volumes->setagain();
  EXPECT_NEAR(peak(), 1.0f, 0.02f);
}

}  // namespace
}  // namespace rf
