#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/Audio.hpp"

namespace rf {

// What plays this frame: one entry per playing source or one-shot, built on
// the main thread and handed to the audio thread.
struct VoiceRequest {
  const void* source;  // identifies the voice across frames with `clip`
  ClipPtr clip;
  double playhead;  // seconds, as the engine sees it
  float gain;       // source volume, one-shot scale and group gain
  float pitch;
  bool loop;
  bool oneShot;
};

// The audio thread's side: voices keep their own sample position between
// frames and only jump to the engine's playhead when they drift far from it.
class VoiceMixer {
 public:
  explicit VoiceMixer(int deviceRate) : rate_(deviceRate) {}
  // Takes a new frame's list; voices not in it stop.
  void update(const std::vector<VoiceRequest>& requests);
  // Adds `frames` mono samples into `out` (which the caller cleared).
  void mix(float* out, int frames);
  size_t voiceCount() const { return voices_.size(); }

  static constexpr double kMaxDrift = 0.25;  // seconds before a voice is re-synced

 private:
  struct Voice {
    VoiceRequest request;
    double position;  // in clip samples
  };
  std::vector<Voice> voices_;
  int rate_;
};

// Builds the list from the sources active in the world.
void collectVoices(const World& world, AudioMixer& mixer, std::vector<VoiceRequest>& out);

}  // namespace rf
