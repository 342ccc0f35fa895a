#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

class AudioMixer;

// The music and sound sliders of the settings page. A slider value v (0..1)
// plays at 20 * log10(v) dB on its mixer group; 0 is kept as 0.0001 (-80 dB).
class Volumecontroller : public Behaviour {
 public:
  RF_TYPE_NAME(Volumecontroller)
  Volumecontroller();

  static Ref<Volumecontroller> instance;
  static constexpr float kSilent = 0.0001f;

  // The mixer carrying both groups ("MusicVol" and "SoundVol"); the world's
  // audio mixer when the scene leaves them empty.
  AudioMixer* musicmixer = nullptr;
  AudioMixer* soundmixer = nullptr;
  Ref<Slider> Musicslider;
  Ref<Slider> soundslider;

  void onStarted() override;
  void MusicVolume(float val);
  void SoundVolume(float val);
  // Puts the stored slider values on the mixers and the sliders.
  void setagain();

  static float decibelsOf(float volume);
  void reflect(FieldVisitor& v) override;

 private:
  void findMixers();
};

}  // namespace rf
