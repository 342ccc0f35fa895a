/*
 * Turns the world's playing sounds into one mono stream. collectVoices() lists what is to be heard
 * in a frame, update() matches that list to the voices already sounding so that they keep their
 * sample positions, and mix() resamples them and adds them up. update() and mix() share `voices_`
 * without a lock of their own, so the caller must keep them from overlapping.
 */
#include "app/desktop/AudioMix.hpp"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

bool sameVoice(const VoiceRequest& a, const VoiceRequest& b) {
  return a.source == b.source && a.clip == b.clip && a.oneShot == b.oneShot;
}

}  // namespace

void VoiceMixer::update(const std::vector<VoiceRequest>& requests) {
  std::vector<Voice> next;
  next.reserve(requests.size());
  for (const VoiceRequest& r : requests) {
    if (!r.clip || r.clip->samples.empty() || r.clip->sampleRate <= 0) continue;
    const double wanted = r.playhead * r.clip->sampleRate;
    double position = wanted;
    const double length = static_cast<double>(r.clip->samples.size());
    // Each old voice carries on at most once: two one-shots of one clip stay two voices.
    for (Voice& v : voices_) {
      if (!v.request.clip || !sameVoice(v.request, r)) continue;
      double drift = std::fabs(v.position - wanted);
      // A loop's distance goes the short way round: in a 48000-sample clip, position 47900 and
      // playhead 100 are 200 apart, not 47800.
      if (r.loop) drift = std::min(drift, length - drift);
      if (drift <= kMaxDrift * r.clip->sampleRate) {
        // Keeping the old position avoids a jump in the sound; gain and pitch still come from the
        // new request.
        position = v.position;
        v.request.clip = nullptr;  // taken
        break;
      }
    }
    next.push_back({r, position});
  }
  voices_ = std::move(next);
}

void VoiceMixer::mix(float* out, int frames) {
  for (Voice& v : voices_) {
    const AudioClip& c = *v.request.clip;
    const auto n = static_cast<double>(c.samples.size());
    // Clip samples per device sample: a 24000 Hz clip at pitch 1 on a 48000 Hz device advances by
    // 0.5. The 0.01 floor keeps a voice from standing still or running backwards.
    const double step = c.sampleRate * std::max(0.01f, v.request.pitch) / rate_;
    for (int i = 0; i < frames; ++i) {
      if (v.position >= n) {
        if (!v.request.loop) break;
        v.position = std::fmod(v.position, n);
      }
      // Linear interpolation between neighbouring samples; a loop wraps to its start.
      const auto i0 = static_cast<size_t>(v.position);
      const size_t i1 = i0 + 1 < c.samples.size() ? i0 + 1 : (v.request.loop ? 0 : i0);
      const float t = static_cast<float>(v.position - static_cast<double>(i0));
      out[i] += (c.at(i0) * (1.0f - t) + c.at(i1) * t) * v.request.gain;
      v.position += step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) {
    return !v.request.loop && v.position >= static_cast<double>(v.request.clip->samples.size());
  });
}

void collectVoices(const World& world, AudioMixer& mixer, std::vector<VoiceRequest>& out) {
  out.clear();
  const AudioSystem* system = world.service<AudioSystem>();
  for (const auto& o : world.objects()) {
    if (o->isDestroyed() || !o->activeInScene()) continue;
    for (AudioSource* s : o->getAll<AudioSource>()) {
      if (system && !system->heard(*s)) continue;
      const float group = mixer.gain(s->group);
      if (s->isPlaying() && s->clip)
        out.push_back({s, s->clip, s->playhead(), s->volume * group, s->pitch, s->loop, false});
      // One-shots sound even when the source's own clip is not playing, and at pitch 1 whatever
      // the source's pitch.
      for (const AudioSource::OneShot& shot : s->oneShots())
        if (shot.clip)
          out.push_back({s, shot.clip, shot.playhead, shot.volume * s->volume * group, 1.0f, false, true});
    }
  }
}

}  // namespace rf
