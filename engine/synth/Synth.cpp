#include "engine/synth/Synth.hpp"

#include <algorithm>
#include <cmath>

namespace rf::synth {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Deterministic noise: the same seed gives the same sound on every run.
struct Lcg {
  uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
};

float oscillator(Wave w, float phase, Lcg& rng) {
  const float f = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return std::sin(kTwoPi * f);
    case Wave::Square:
      return f < 0.5f ? 1.0f : -1.0f;
    case Wave::Triangle:
      return 4.0f * std::fabs(f - 0.5f) - 1.0f;
    case Wave::Saw:
      return 2.0f * f - 1.0f;
    case Wave::Noise:
      return rng.next();
  }
  return 0.0f;
}

}  // namespace

size_t samplesFor(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate); }

Samples tone(Wave wave, float hz, float seconds, float volume) {
  return sweep(wave, hz, hz, seconds, volume);
}

Samples sweep(Wave wave, float fromHz, float toHz, float seconds, float volume) {
  Samples s(samplesFor(seconds));
  Lcg rng{12345};
  double phase = 0;
  const double ratio = fromHz > 0 && toHz > 0 ? std::log(toHz / fromHz) : 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(s.size());
    const double hz = fromHz * std::exp(ratio * t);
    s[i] = oscillator(wave, static_cast<float>(phase), rng) * volume;
    phase += hz / kRate;
  }
  return s;
}

Samples noise(float seconds, float volume, uint32_t seed) {
  Samples s(samplesFor(seconds));
  Lcg rng{seed};
  for (float& v : s) v = rng.next() * volume;
  return s;
}

void shape(Samples& s, const Envelope& e) {
  const float n = static_cast<float>(s.size());
  const float a = e.attack * kRate, d = e.decay * kRate, r = e.release * kRate;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i);
    float g = t < a ? t / a : t < a + d ? 1.0f - (1.0f - e.sustain) * (t - a) / d : e.sustain;
    if (t > n - r) g *= std::max(0.0f, (n - t) / r);
    s[i] *= g;
  }
}

void decay(Samples& s, float halfLife) {
  const float k = std::pow(0.5f, 1.0f / (std::max(halfLife, 1e-4f) * kRate));
  float g = 1.0f;
  for (float& v : s) {
    v *= g;
    g *= k;
  }
}

void lowPass(Samples& s, float hz) {
  const float a = 1.0f - std::exp(-kTwoPi * hz / kRate);
  float y = 0;
  for (float& v : s) v = y += a * (v - y);
}

void highPass(Samples& s, float hz) {
  Samples low = s;
  lowPass(low, hz);
  for (size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

void mixInto(Samples& dst, const Samples& src, float atSeconds, float gain) {
  const size_t at = samplesFor(atSeconds);
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void normalize(Samples& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 1e-9f) return;
  for (float& v : s) v *= peak / m;
}

ClipPtr makeClip(std::string name, Samples samples) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->sampleRate = kRate;
  c->setSamples(samples);
  return c;
}

float midiToHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

namespace {

Samples drumSound(Drum d) {
  switch (d) {
    case Drum::Kick: {
      Samples k = sweep(Wave::Sine, 160, 42, 0.3f);
      decay(k, 0.08f);
      return k;
    }
    case Drum::Snare: {
      Samples n = noise(0.22f, 0.8f, 7);
      highPass(n, 900);
      decay(n, 0.05f);
      Samples body = tone(Wave::Triangle, 185, 0.12f, 0.6f);
      decay(body, 0.03f);
      mixInto(n, body, 0);
      return n;
    }
    case Drum::Hat: {
      Samples h = noise(0.06f, 0.5f, 11);
      highPass(h, 6000);
      decay(h, 0.015f);
      return h;
    }
  }
  return {};
}

// Adds `src` at `at` samples into a loop of `dst.size()`, wrapping past the end.
void mixWrapped(Samples& dst, const Samples& src, size_t at, float gain) {
  for (size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += src[i] * gain;
}

}  // namespace

Samples render(const Song& song) {
  const float secondsPerBeat = 60.0f / std::max(1.0f, song.bpm);
  Samples out(std::max<size_t>(1, samplesFor(song.beats * secondsPerBeat)), 0.0f);
  // Each note is filtered on its own (the filter is linear, and a note has died
  // away at its end), so no second song-length buffer is needed.
  for (const Part& part : song.parts)
    for (const Note& n : part.notes) {
      Samples s = tone(part.wave, midiToHz(n.midi), n.beats * secondsPerBeat, part.volume * n.velocity);
      shape(s, part.envelope);
      if (part.lowPassHz > 0) lowPass(s, part.lowPassHz);
      mixWrapped(out, s, samplesFor(n.beat * secondsPerBeat), 1.0f);
    }
  const Samples kinds[3] = {drumSound(Drum::Kick), drumSound(Drum::Snare), drumSound(Drum::Hat)};
  for (const Hit& h : song.drums)
    mixWrapped(out, kinds[static_cast<int>(h.drum)], samplesFor(h.beat * secondsPerBeat), 0.5f * h.velocity);
  return out;
}

}  // namespace rf::synth
