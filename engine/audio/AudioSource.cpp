/*
 * Tracks what a source plays as playheads in seconds; no samples are touched here. play() and
 * playOneShot() start voices, advance() moves them on and retires finished ones. Attaching
 * registers the source with the audio system, and detaching or destruction removes it.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"

namespace rf {

AudioSource::~AudioSource() { leaveSystem(); }

void AudioSource::leaveSystem() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

void AudioSource::onAttach() {
  awaitingFirstPlay_ = true;
  if (AudioSystem* s = world().service<AudioSystem>()) s->add(*this);
}

void AudioSource::onDetach() { leaveSystem(); }

void AudioSource::onActivation(bool activeInScene) {
  // This call settles the first start, so processInput() won't restart the clip a frame later.
  awaitingFirstPlay_ = false;
  if (activeInScene) {
    if (playOnEnable) play();
    return;
  }
  oneShots_.clear();
  if (playOnEnable) stop();
}

bool AudioSource::audible() const { return (playing_ || !oneShots_.empty()) && gameObject().activeInScene(); }

void AudioSource::play() {
  if (!clip || !gameObject().activeInScene()) return;
  playing_ = true;
  playhead_ = 0.0;
}

void AudioSource::stop() {
  playing_ = false;
  playhead_ = 0.0;
  oneShots_.clear();
}

void AudioSource::playOneShot(ClipPtr c, float volumeScale) {
  if (!c || !gameObject().activeInScene()) return;
  const float v = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
  oneShots_.push_back({std::move(c), v, 0.0});
}

void AudioSource::advance(double seconds) {
  // Written as a negation so that NaN is turned away too.
  if (!gameObject().activeInScene() || !(seconds > 0.0)) return;
  // Negative pitch holds playheads still; a non-finite one counts as 1.
  const double dt = seconds * (std::isfinite(pitch) ? std::max(0.0f, pitch) : 1.0f);
  if (playing_) {
    const double length = clip ? clip->length() : 0.0;
    playhead_ += dt;
    if (length <= 0.0) {
      playing_ = false;  // an empty or removed clip has nothing to play
      playhead_ = 0.0;
    } else if (playhead_ >= length) {
      playing_ = loop;
      // The overshoot carries into the next round: 5 s into a 2 s loop lands at 1 s.
      playhead_ = loop ? std::fmod(playhead_, length) : 0.0;
    }
  }
  for (OneShot& s : oneShots_) s.playhead += dt;
  // The clip is never null here, since playOneShot() refuses null.
  std::erase_if(oneShots_, [](const OneShot& s) { return s.playhead >= s.clip->length(); });
}

}  // namespace rf
