#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"

namespace rf::synth {

// Simple sound building blocks: mono float samples at kRate.
inline constexpr int kRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain as a level 0..1. Release
// starts `release` seconds before the end of the sound it shapes.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

using Samples = std::vector<float>;

size_t samplesFor(float seconds);
// A steady tone; noise ignores the frequency. The same call always gives the same samples.
Samples tone(Wave wave, float hz, float seconds, float volume = 1.0f);
// A tone gliding from `fromHz` to `toHz` (exponentially, as the ear hears pitch).
Samples sweep(Wave wave, float fromHz, float toHz, float seconds, float volume = 1.0f);
Samples noise(float seconds, float volume = 1.0f, uint32_t seed = 1);
void shape(Samples& s, const Envelope& e);
// Fades to nothing with the given half-life in seconds.
void decay(Samples& s, float halfLife);
// One-pole filters; `hz` is the corner frequency.
void lowPass(Samples& s, float hz);
void highPass(Samples& s, float hz);
// Adds `src` into `dst` from `atSeconds`, growing `dst` as needed.
void mixInto(Samples& dst, const Samples& src, float atSeconds, float gain = 1.0f);
// Scales so the loudest sample is `peak`; silence stays silence.
void normalize(Samples& s, float peak = 0.9f);
ClipPtr makeClip(std::string name, Samples samples);

// A tiny sequencer for music: notes on beats, three drum sounds.
struct Note {
  float beat;   // start, in beats from the song's start
  float beats;  // length
  int midi;     // 69 is A4 (440 Hz)
  float velocity = 1.0f;
};
struct Part {
  Wave wave = Wave::Square;
  Envelope envelope;
  float volume = 0.3f;
  float lowPassHz = 0;  // 0: no filter
  std::vector<Note> notes;
};
enum class Drum { Kick, Snare, Hat };
struct Hit {
  float beat;
  Drum drum;
  float velocity = 1.0f;
};
struct Song {
  float bpm = 120;
  float beats = 32;  // the loop's length
  std::vector<Part> parts;
  std::vector<Hit> drums;
};
float midiToHz(int midi);
// Renders exactly `beats` long, so the clip loops without a gap; notes that
// ring past the end wrap round to the start.
Samples render(const Song& song);
// The length of render(song) in samples.
size_t songSamples(const Song& song);
// The 16-bit samples of render(song) normalized to `peak`, to the bit, composed
// `chunk` samples at a time twice over (once for the loudest sample, once for
// the 16-bit samples) with each note carried on from chunk to chunk: no
// song-length float buffer (3.3 MB for a 32-beat loop at 104 bpm) is held.
std::vector<int16_t> composeSong(const Song& song, float peak, size_t chunk = size_t{1} << 14);
// composeSong() as a clip at kRate.
ClipPtr makeSongClip(std::string name, const Song& song, float peak, size_t chunk = size_t{1} << 14);

}  // namespace rf::synth
