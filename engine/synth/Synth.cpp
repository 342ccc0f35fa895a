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

// A sweep's samples one after another, so a note can be rendered a stretch at a time.
class Oscillator {
 public:
  Oscillator(Wave wave, float fromHz, float toHz, size_t length, float volume)
      : wave_(wave),
        fromHz_(fromHz),
        ratio_(fromHz > 0 && toHz > 0 ? std::log(toHz / fromHz) : 0.0),
        length_(static_cast<double>(length)),
        volume_(volume) {}
  float next() {
    const double t = static_cast<double>(i_++) / length_;
    const double hz = fromHz_ * std::exp(ratio_ * t);
    const float v = oscillator(wave_, static_cast<float>(phase_), rng_) * volume_;
    phase_ += hz / kRate;
    return v;
  }

 private:
  Wave wave_;
  float fromHz_;
  double ratio_;
  double length_;
  float volume_;
  Lcg rng_{12345};
  double phase_ = 0;
  size_t i_ = 0;
};

// The gain of an envelope at each sample of a sound `length` samples long.
class EnvelopeGain {
 public:
  EnvelopeGain(const Envelope& e, size_t length)
      : n_(static_cast<float>(length)),
        a_(e.attack * kRate),
        d_(e.decay * kRate),
        r_(e.release * kRate),
        sustain_(e.sustain) {}
  float at(size_t i) const {
    const float t = static_cast<float>(i);
    float g = t < a_ ? t / a_ : t < a_ + d_ ? 1.0f - (1.0f - sustain_) * (t - a_) / d_ : sustain_;
    if (t > n_ - r_) g *= std::max(0.0f, (n_ - t) / r_);
    return g;
  }

 private:
  float n_, a_, d_, r_, sustain_;
};

struct OnePole {
  explicit OnePole(float hz) : a(1.0f - std::exp(-kTwoPi * hz / kRate)) {}
  float next(float v) { return y += a * (v - y); }
  float a;
  float y = 0;
};

}  // namespace

size_t samplesFor(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate); }

Samples tone(Wave wave, float hz, float seconds, float volume) {
  return sweep(wave, hz, hz, seconds, volume);
}

Samples sweep(Wave wave, float fromHz, float toHz, float seconds, float volume) {
  Samples s(samplesFor(seconds));
  Oscillator osc(wave, fromHz, toHz, s.size(), volume);
  for (float& v : s) v = osc.next();
  return s;
}

Samples noise(float seconds, float volume, uint32_t seed) {
  Samples s(samplesFor(seconds));
  Lcg rng{seed};
  for (float& v : s) v = rng.next() * volume;
  return s;
}

void shape(Samples& s, const Envelope& e) {
  const EnvelopeGain gain(e, s.size());
  for (size_t i = 0; i < s.size(); ++i) s[i] *= gain.at(i);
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
  OnePole filter(hz);
  for (float& v : s) v = filter.next(v);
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

// Calls use(lo, hi, to, lap) for each run [lo, hi) of a sound's samples that
// lands in [first, last) of a loop of `loop` samples when the sound starts at
// `at` and wraps round past the loop's end `lap` times; sample lo lands at
// loop position `to`. Runs come in the sound's order, as mixWrapped adds them.
template <class Use>
void eachRunWithin(size_t at, size_t length, size_t loop, size_t first, size_t last, Use&& use) {
  const size_t start = at % loop;
  for (size_t lap = 0; first + lap * loop < start + length; ++lap) {
    const size_t from = first + lap * loop, to = last + lap * loop;  // in positions past the loop's start
    if (to <= start) continue;
    const size_t lo = from > start ? from - start : 0, hi = std::min(length, to - start);
    if (lo < hi) use(lo, hi, start + lo - lap * loop, lap);
  }
}

// One note of a part, rendered a stretch at a time: to the bit the samples of
// tone(), shape() and lowPass() over the whole note, holding none of them.
class NoteVoice {
 public:
  NoteVoice(const Part& part, const Note& note, float secondsPerBeat)
      : part_(part), note_(note), length_(samplesFor(note.beats * secondsPerBeat)) {}
  size_t length() const { return length_; }
  // Adds samples [lo, hi) into `out` from `to`; going back starts the note again.
  void mixInto(Samples& out, size_t lo, size_t hi, size_t to) {
    if (lo < next_) restart();
    for (; next_ < lo; ++next_) sample();
    for (; next_ < hi; ++next_) out[to++] += sample();
  }

 private:
  float sample() {
    const float v = osc_.next() * envelope_.at(next_);
    return part_.lowPassHz > 0 ? filter_.next(v) : v;
  }
  void restart() {
    osc_ = start();
    filter_ = OnePole(part_.lowPassHz);
    next_ = 0;
  }
  Oscillator start() const {
    const float hz = midiToHz(note_.midi);
    return Oscillator(part_.wave, hz, hz, length_, part_.volume * note_.velocity);
  }

  const Part& part_;
  const Note& note_;
  size_t length_;
  Oscillator osc_ = start();
  EnvelopeGain envelope_{part_.envelope, length_};
  OnePole filter_{part_.lowPassHz};
  size_t next_ = 0;
};

}  // namespace

Samples render(const Song& song) {
  const float secondsPerBeat = 60.0f / std::max(1.0f, song.bpm);
  Samples out(songSamples(song), 0.0f);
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

size_t songSamples(const Song& song) {
  return std::max<size_t>(1, samplesFor(song.beats * (60.0f / std::max(1.0f, song.bpm))));
}

std::vector<int16_t> composeSong(const Song& song, float peak, size_t chunk) {
  const float secondsPerBeat = 60.0f / std::max(1.0f, song.bpm);
  const size_t loop = songSamples(song), step = std::max<size_t>(1, chunk);
  const Samples kinds[3] = {drumSound(Drum::Kick), drumSound(Drum::Snare), drumSound(Drum::Hat)};
  Samples part;
  // Renders the song a chunk at a time, each sample summed in render()'s order:
  // the notes part by part, then the drums. A note goes on from chunk to
  // chunk, with a voice of its own for each time round the loop it rings on.
  const auto eachChunk = [&](auto&& use) {
    std::vector<std::vector<NoteVoice>> voices;
    for (const Part& p : song.parts)
      for (const Note& n : p.notes) voices.push_back({NoteVoice(p, n, secondsPerBeat)});
    for (size_t first = 0; first < loop; first += step) {
      part.assign(std::min(step, loop - first), 0.0f);
      const size_t last = first + part.size();
      size_t v = 0;
      for (const Part& p : song.parts)
        for (const Note& n : p.notes) {
          std::vector<NoteVoice>& laps = voices[v++];
          eachRunWithin(samplesFor(n.beat * secondsPerBeat), laps[0].length(), loop, first, last,
                        [&](size_t lo, size_t hi, size_t to, size_t lap) {
                          while (laps.size() <= lap) laps.push_back(NoteVoice(p, n, secondsPerBeat));
                          laps[lap].mixInto(part, lo, hi, to - first);
                        });
        }
      for (const Hit& h : song.drums) {
        const Samples& kind = kinds[static_cast<int>(h.drum)];
        const float gain = 0.5f * h.velocity;
        eachRunWithin(samplesFor(h.beat * secondsPerBeat), kind.size(), loop, first, last,
                      [&](size_t lo, size_t hi, size_t to, size_t) {
                        for (size_t i = lo; i < hi; ++i) part[to++ - first] += kind[i] * gain;
                      });
      }
      use(first);
    }
  };
  float loudest = 0;
  eachChunk([&](size_t) {
    for (float v : part) loudest = std::max(loudest, std::fabs(v));
  });
  std::vector<int16_t> samples(loop);
  // The same arithmetic as normalize() and then AudioClip::setSamples().
  eachChunk([&](size_t first) {
    for (size_t i = 0; i < part.size(); ++i) {
      float v = part[i];
      if (loudest > 1e-9f) v *= peak / loudest;
      samples[first + i] = AudioClip::sampleOf(v);
    }
  });
  return samples;
}

ClipPtr makeSongClip(std::string name, const Song& song, float peak, size_t chunk) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->sampleRate = kRate;
  c->samples = composeSong(song, peak, chunk);
  return c;
}

}  // namespace rf::synth
