#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"

namespace rf {

// Mono 32-bit float samples.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};
using ClipPtr = std::shared_ptr<const AudioClip>;

// Two groups, each with an exposed decibel parameter ("MusicVol", "SoundVol").
class AudioMixer {
 public:
  enum class Group { Music, Sound };
  AudioMixer();
  bool setParameter(const std::string& name, float decibels);  // false: no such parameter
  float parameter(const std::string& name) const;
  float gain(Group g) const;  // linear, from the group's decibels
  const std::map<std::string, float>& parameters() const { return params_; }

 private:
  std::map<std::string, float> params_;
};

// Plays a clip; playback runs in real time (a paused game still hears its music).
class AudioSource : public Component {
 public:
  std::string_view typeName() const override { return "AudioSource"; }
  ClipPtr clip;
  bool loop = false;
  bool playOnEnable = false;  // starts its clip whenever its object becomes active
  float volume = 1.0f;
  float pitch = 1.0f;
  AudioMixer::Group group = AudioMixer::Group::Sound;

  void play();
  void stop();
  void playOneShot(ClipPtr c, float volumeScale = 1.0f);
  bool isPlaying() const { return playing_; }
  double playhead() const { return playhead_; }  // seconds into the clip

  void onActivation(bool activeInScene) override;

  // Called by the audio system with the real time of a frame.
  void advance(double seconds);
  struct OneShot {
    ClipPtr clip;
    float volume;
    double playhead;
  };
  std::vector<OneShot>& oneShots() { return oneShots_; }

 private:
  bool playing_ = false;
  double playhead_ = 0.0;
  std::vector<OneShot> oneShots_;
};

// Advances every source in the frame; a desktop backend mixes them to a device.
class AudioSystem : public Subsystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioMixer& mixer() { return mixer_; }
  void processInput(World& world) override;  // advances playheads by the frame's real time

 private:
  World& world_;
  AudioMixer mixer_;
};

}  // namespace rf
