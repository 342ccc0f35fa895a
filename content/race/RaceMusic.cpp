#include "content/race/RaceMusic.hpp"

#include <algorithm>

#include "content/sounds/Sounds.hpp"
#include "engine/core/GameObject.hpp"

namespace rf {

RaceMusic::RaceMusic() {
  for (int i = 0; i < kMusicTrackCount; ++i) {
    auto track = std::make_shared<AudioClip>();
    track->name = musicTrackName(i);
    track->sampleRate = kMusicSampleRate;
    tracks_.push_back(std::move(track));
  }
}

// A race left before its track is done waits for the thread, which writes
// into a clip this object owns.
RaceMusic::~RaceMusic() {
  if (pending_.valid()) pending_.wait();
}

void RaceMusic::compose(const ClipPtr& track) {
  if (started()) return;
  const auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](const auto& t) { return t == track; });
  if (it == tracks_.end()) return;
  const auto index = static_cast<int>(it - tracks_.begin());
  AudioClip* clip = it->get();
  // Nothing reads the clip's samples until finish() has waited for them: the
  // source that plays it is switched off until then.
  pending_ = std::async(std::launch::async, [clip, index] { clip->samples = composeMusicTrack(index); });
}

void RaceMusic::finish(const ClipPtr& track) {
  compose(track);
  if (!pending_.valid()) return;
  pending_.get();
  done_ = true;
}

void RaceMusicGate::onActivation(bool activeInScene) {
  if (!activeInScene || !music_) return;
  if (const AudioSource* source = gameObject().get<AudioSource>()) music_->finish(source->clip);
}

void RaceMusicLoader::onFrameStep() {
  if (!firstFrameSeen_) {
    firstFrameSeen_ = true;
    return;
  }
  if (source_ && source_->clip && music_) music_->compose(source_->clip);
  setEnabled(false);
}

}  // namespace rf
