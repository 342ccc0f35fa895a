#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"

namespace rf {

AudioSystem::AudioSystem(World& world) : world_(world) {
  world_.addSubsystem(*this);
  world_.provide<AudioSystem>(this);
  // Sources attached before the system existed join now; later ones register themselves.
  for (const auto& o : world_.objects())
    if (!o->isDestroyed())
      for (AudioSource* s : o->getAll<AudioSource>()) add(*s);
}

AudioSystem::~AudioSystem() {
  world_.removeSubsystem(*this);
  if (world_.service<AudioSystem>() == this) world_.provide<AudioSystem>(nullptr);
  for (AudioSource* s : sources_) s->system_ = nullptr;
}

void AudioSystem::add(AudioSource& source) {
  if (source.system_ == this) return;
  if (source.system_) source.system_->remove(source);
  source.system_ = this;
  sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
  std::erase(sources_, &source);
  if (source.system_ == this) source.system_ = nullptr;
}

void AudioSystem::processInput(World& world) {
  const double dt = world.time().unscaledFrameTime;  // real time: pausing the game keeps the music going
  for (AudioSource* s : sources_) {
    if (!heard(*s)) continue;  // held still, first play included, until the focus goes
    if (std::exchange(s->awaitingFirstPlay_, false) && s->playOnEnable) s->play();
    s->advance(dt);
  }
}

void AudioSystem::setFocus(GameObject* focus) {
  focus_ = focus;
  focused_ = focus != nullptr;
}

bool AudioSystem::heard(const AudioSource& source) const {
  if (!focused_) return true;
  const GameObject* focus = focus_.get();
  if (!focus) return true;  // the focus object is gone: nothing holds the others
  for (const GameObject* o = &source.gameObject(); o; o = o->parent())
    if (o == focus) return true;
  return false;
}

float AudioSystem::gainOf(const AudioSource& source) const {
  const float volume = std::isnan(source.volume) ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
  return volume * mixer_.gain(source.group);
}

}  // namespace rf
