/*
 * Feeds the mixed voices to an SDL audio device. submit() collects a frame's voices and swaps them
 * into `handed_` under the device lock; SDL's callback then passes a new list to the mixer, mixes
 * in mono and copies the result to every channel. When open() fails, `device_` stays 0 and
 * submit() does nothing.
 */
#include "app/desktop/AudioOut.hpp"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>

namespace rf {

namespace {

// The sound libraries below SDL print their own complaints straight to stderr
// when a machine has no sound card; the one log line after the attempt says it all.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY);
    // Redirected only if stderr could be saved, since the destructor could not restore it
    // otherwise.
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

AudioOut::~AudioOut() {
  // Closing the device ends the callbacks before mixer_ and mono_, which they use, are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOut::open() {
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &AudioOut::callback;
  want.userdata = this;
  bool initialised = false;
  {
    QuietStderr quiet;
    initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (initialised)
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                    SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  }
  if (!initialised || !device_) {
    spdlog::info("no audio device ({}): the game runs silently", SDL_GetError());
    return false;
  }
  channels_ = std::max<int>(1, have.channels);
  mixer_ = std::make_unique<VoiceMixer>(have.freq);
  mono_.resize(have.samples * 2u);
  // SDL opens a device paused. The mixer, channel count and buffer have to be ready before this
  // starts the callbacks.
  SDL_PauseAudioDevice(device_, 0);
  spdlog::info("audio: {} Hz, {} channels", have.freq, channels_);
  return true;
}

void AudioOut::submit(const World& world, AudioMixer& mixer) {
  if (!device_) return;
  collectVoices(world, mixer, building_);
  SDL_LockAudioDevice(device_);
  std::swap(building_, handed_);
  fresh_ = true;
  SDL_UnlockAudioDevice(device_);
}

void AudioOut::callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<AudioOut*>(self);
  // 4096 bytes in stereo are 1024 floats, so 512 frames.
  const int frames = bytes / static_cast<int>(sizeof(float)) / out->channels_;
  out->fill(reinterpret_cast<float*>(stream), frames);
}

void AudioOut::fill(float* out, int frames) {
  // SDL holds the device lock while this runs, so the hand-off above is safe.
  if (fresh_) {
    // Without a new list the voices carry on from their own positions.
    mixer_->update(handed_);
    fresh_ = false;
  }
  if (mono_.size() < static_cast<size_t>(frames)) mono_.resize(frames);
  std::fill(mono_.begin(), mono_.begin() + frames, 0.0f);
  mixer_->mix(mono_.data(), frames);
  for (int i = 0; i < frames; ++i) {
    // Voices add up: two at 0.8 make 1.6, which is cut to 1.
    const float s = std::clamp(mono_[i], -1.0f, 1.0f);
    for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = s;
  }
}

}  // namespace rf
