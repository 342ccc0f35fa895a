#pragma once
#include <future>
#include <memory>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Behaviour.hpp"

namespace rf {

// The race's songs. A race picks one of them as it starts and is first heard
// a cut-scene later, so only the picked one is composed, on a thread of its
// own behind the race's loading cover; the others stay empty clips and are
// never held (1.4 MB each).
class RaceMusic {
 public:
  RaceMusic();  // every track named, none composed
  ~RaceMusic();
  RaceMusic(const RaceMusic&) = delete;
  RaceMusic& operator=(const RaceMusic&) = delete;

  std::vector<ClipPtr> tracks() const { return {tracks_.begin(), tracks_.end()}; }
  // Starts composing `track` if it is one of ours and nothing has been started.
  void compose(const ClipPtr& track);
  // Composes `track` if nothing has been started, then waits for whatever
  // was: afterwards the track is complete and safe to read on this thread.
  void finish(const ClipPtr& track);
  bool started() const { return pending_.valid() || done_; }

 private:
  std::vector<std::shared_ptr<AudioClip>> tracks_;
  std::future<void> pending_;
  bool done_ = false;
};

// On the music source's object, added ahead of its AudioSource: whenever the
// object is switched on, the source's track is complete before it plays.
class RaceMusicGate : public Component {
 public:
  explicit RaceMusicGate(std::shared_ptr<RaceMusic> music) : music_(std::move(music)) {}
  void onActivation(bool activeInScene) override;

 private:
  std::shared_ptr<RaceMusic> music_;
};

// Starts composing the music source's track (the race picks it as it starts)
// in the race's second frame, then switches itself off: the first frame also
// prepares everything the scene draws, and a thread beside it slows it down.
class RaceMusicLoader : public Behaviour {
 public:
  RaceMusicLoader(std::shared_ptr<RaceMusic> music, Ref<AudioSource> source)
      : music_(std::move(music)), source_(std::move(source)) {}
  void onFrameStep() override;

 private:
  std::shared_ptr<RaceMusic> music_;
  Ref<AudioSource> source_;
  bool firstFrameSeen_ = false;
};

}  // namespace rf
