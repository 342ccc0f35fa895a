#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/desktop/AudioMix.hpp"

namespace rf {

// The SDL audio device. Each frame the main thread hands over the list of
// voices while the device is locked; the callback mixes them. Without a device
// the game runs silently.
class AudioOut {
 public:
  AudioOut() = default;
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  bool open();  // false (and one log line) when there is no device
  void submit(const World& world, AudioMixer& mixer);
  bool isOpen() const { return device_ != 0; }

 private:
  static void callback(void* self, uint8_t* stream, int bytes);
  void fill(float* out, int frames);

  uint32_t device_ = 0;
  int channels_ = 2;
  std::unique_ptr<VoiceMixer> mixer_;
  std::vector<VoiceRequest> building_, handed_;
  std::vector<float> mono_;
  bool fresh_ = false;
};

}  // namespace rf
