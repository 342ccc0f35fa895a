#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"

namespace rf {

// Mono 16-bit samples: the device is fed no finer than that, and a looping
// song holds half the memory it would as floats.
struct AudioClip {
  static constexpr float kUnit = 1.0f / 32767.0f;  // one step of a sample, in -1..1
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
  float at(size_t i) const { return samples[i] * kUnit; }  // -1..1
  // From -1..1 floats, rounded to the nearest step; louder ones are clipped.
  void setSamples(const std::vector<float>& levels);
  static int16_t sampleOf(float level);  // one level as setSamples stores it
};
using ClipPtr = std::shared_ptr<const AudioClip>;

// Two groups, each with an exposed decibel parameter ("MusicVol", "SoundVol"),
// both starting at 0 dB. Levels are clamped to [kMinDecibels, kMaxDecibels];
// the floor is silence.
class AudioMixer {
 public:
  enum class Group { Music, Sound };
  static constexpr float kMinDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;
  AudioMixer();
  // False for an unknown name or a NaN level (the old level stays).
  bool setParameter(const std::string& name, float decibels);
  float parameter(const std::string& name) const;  // 0 dB for an unknown name
  float gain(Group g) const;                       // linear amplitude 10^(dB/20); 0 at the floor
  const std::map<std::string, float>& parameters() const { return params_; }

 private:
  std::map<std::string, float> params_;
};

class AudioSystem;

// Plays a clip; playback runs in real time (a paused game still hears its music).
// A source whose object is inactive in the scene is silent and stands still:
// play() and playOneShot() are ignored there, and deactivating the object drops
// its one-shots (a playOnEnable source stops, others resume where they were).
class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;
  std::string_view typeName() const override { return "AudioSource"; }
  ClipPtr clip;
  bool loop = false;
  bool playOnEnable = false;  // starts its clip whenever its object becomes active
  float volume = 1.0f;
  float pitch = 1.0f;
  AudioMixer::Group group = AudioMixer::Group::Sound;

  void play();  // restarts the clip from its start; nothing without a clip
  void stop();  // the clip and every one-shot
  void playOneShot(ClipPtr c, float volumeScale = 1.0f);  // overlaps whatever plays
  bool isPlaying() const { return playing_; }
  double playhead() const { return playhead_; }  // seconds into the clip
  // Whether a mixer should hear anything from this source now.
  bool audible() const;

  void onAttach() override;
  void onActivation(bool activeInScene) override;
  void onDetach() override;

  // Called by the audio system with the real time of a frame; pitch speeds it up.
  void advance(double seconds);
  struct OneShot {
    ClipPtr clip;
    float volume;
    double playhead;
  };
  std::vector<OneShot>& oneShots() { return oneShots_; }

 private:
  friend class AudioSystem;
  void leaveSystem();

  bool playing_ = false;
  double playhead_ = 0.0;
  std::vector<OneShot> oneShots_;
  AudioSystem* system_ = nullptr;
  // Attached but not yet past a frame: builders set playOnEnable and the clip
  // after adding the component, so the first start waits for the audio system.
  bool awaitingFirstPlay_ = false;
};

// Advances every source in the frame; a desktop backend mixes them to a device.
// Sources register themselves when attached, so no frame walks the object tree.
class AudioSystem : public Subsystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }
  void processInput(World& world) override;  // advances playheads by the frame's real time

  // While a focus object is set (a full-screen video), only sources on it or
  // below it are heard and move on; every other source holds still where it is
  // and carries on from there when the focus is cleared (null).
  void setFocus(GameObject* focus);
  // Whether a source is heard now: not held by another object's focus.
  bool heard(const AudioSource& source) const;

  // Every live source, in the order they were attached.
  const std::vector<AudioSource*>& sources() const { return sources_; }
  // The linear gain a source's voices are mixed at: its volume times its group's gain.
  float gainOf(const AudioSource& source) const;

 private:
  friend class AudioSource;
  void add(AudioSource& source);
  void remove(AudioSource& source);

  World& world_;
  AudioMixer mixer_;
  std::vector<AudioSource*> sources_;
  ObjRef focus_;
  bool focused_ = false;
};

}  // namespace rf
