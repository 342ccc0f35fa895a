/*
 * Builds the game's sound effects and race music from waveforms, with no recorded audio. An effect
 * layers tones, sweeps or noise, filters and shapes the layers, mixes them into one buffer and
 * wraps it as a named clip. Music takes another path: a track number is wrapped into range, picks
 * a Style, songFor() turns that into a Song of notes and drum hits, and the synthesiser renders
 * it. The name, the samples and the finished clip of a track go through the same index, style and
 * peak, which keeps them in step.
 */
#include "content/sounds/Sounds.hpp"

#include <utility>

#include "engine/synth/Synth.hpp"

namespace rf {

using namespace synth;

// Code that takes a track's samples apart from its clip relies on kMusicSampleRate, so a different
// synthesiser rate has to stop the build instead of changing pitch and tempo.
static_assert(kMusicSampleRate == kRate, "the tracks are composed at the synthesiser's rate");

ClipPtr makeHorn() {
  // Two detuned reeds a major third apart, like a car's twin horn.
  Samples s = tone(Wave::Square, 415, 0.55f, 0.5f);
  mixInto(s, tone(Wave::Saw, 523, 0.55f, 0.4f), 0);
  lowPass(s, 2200);
  shape(s, {0.015f, 0.05f, 0.85f, 0.08f});
  normalize(s, 0.8f);
  return makeClip("horn", std::move(s));
}

ClipPtr makeCoin() {
  Samples s = tone(Wave::Square, 988, 0.07f, 0.4f);
  Samples high = tone(Wave::Square, 1319, 0.32f, 0.4f);
  decay(high, 0.07f);
  // The high note enters at 0.07 s, just as the first one ends, so the two sound in turn and not
  // as a chord.
  mixInto(s, high, 0.07f);
  lowPass(s, 6000);
  normalize(s, 0.7f);
  return makeClip("coin", std::move(s));
}

ClipPtr makeFuel() {
  // Rising glugs.
  Samples s;
  // The sweeps climb from 260-520 Hz through 350-660 Hz to 440-800 Hz. Each lasts 0.09 s and they
  // start 0.1 s apart, so short gaps separate them, and the chime at 0.3 s follows the last.
  for (int i = 0; i < 3; ++i) {
    Samples g = sweep(Wave::Sine, 260.0f + i * 90, 520.0f + i * 140, 0.09f, 0.7f);
    shape(g, {0.005f, 0.03f, 0.6f, 0.03f});
    mixInto(s, g, i * 0.1f);
  }
  Samples chime = tone(Wave::Triangle, 1046, 0.3f, 0.4f);
  decay(chime, 0.08f);
  mixInto(s, chime, 0.3f);
  normalize(s, 0.75f);
  return makeClip("fuel", std::move(s));
}

ClipPtr makeNitro() {
  Samples whoosh = noise(0.9f, 0.8f, 21);
  lowPass(whoosh, 2500);
  shape(whoosh, {0.05f, 0.2f, 0.7f, 0.4f});
  Samples rise = sweep(Wave::Saw, 110, 440, 0.9f, 0.35f);
  lowPass(rise, 1800);
  shape(rise, {0.02f, 0.1f, 0.8f, 0.3f});
  mixInto(whoosh, rise, 0);
  normalize(whoosh, 0.8f);
  return makeClip("nitro", std::move(whoosh));
}

ClipPtr makeMagnet() {
  // A shimmering upward arpeggio.
  Samples s;
  const int notes[] = {76, 80, 83, 88};
  for (int i = 0; i < 4; ++i) {
    Samples n = tone(Wave::Triangle, midiToHz(notes[i]), 0.25f, 0.5f);
    decay(n, 0.08f);
    // Notes of 0.25 s start only 0.06 s apart, so their tails overlap and blur into a shimmer.
    mixInto(s, n, i * 0.06f);
  }
  normalize(s, 0.7f);
  return makeClip("magnet", std::move(s));
}

ClipPtr makeCrash() {
  Samples s = noise(0.9f, 1.0f, 33);
  lowPass(s, 3000);
  // Each layer decays before it is mixed in, so noise, thump and clanks die away at their own
  // rates.
  decay(s, 0.15f);
  Samples thump = sweep(Wave::Sine, 120, 40, 0.35f, 1.0f);
  decay(thump, 0.1f);
  mixInto(s, thump, 0);
  // Inharmonic partials for the ring of bent metal.
  for (float hz : {347.0f, 731.0f, 1193.0f}) {
    Samples clank = tone(Wave::Sine, hz, 0.5f, 0.25f);
    decay(clank, 0.09f);
    mixInto(s, clank, 0.01f);
  }
  normalize(s, 0.9f);
  return makeClip("crash", std::move(s));
}

ClipPtr makeNearMiss() {
  Samples s = noise(0.45f, 0.9f, 45);
  highPass(s, 500);
  lowPass(s, 4000);
  // The times 0.18, 0.05 and 0.22 add up to the 0.45 s of noise, so the swell passes straight into
  // the fade.
  shape(s, {0.18f, 0.05f, 0.8f, 0.22f});
  Samples drop = sweep(Wave::Sine, 900, 500, 0.3f, 0.3f);
  shape(drop, {0.1f, 0.05f, 0.8f, 0.15f});
  mixInto(s, drop, 0.1f);
  normalize(s, 0.7f);
  return makeClip("nearmiss", std::move(s));
}

ClipPtr makeGearChange() {
  Samples s = sweep(Wave::Saw, 240, 150, 0.16f, 0.5f);
  lowPass(s, 1200);
  shape(s, {0.005f, 0.05f, 0.6f, 0.06f});
  Samples clack = noise(0.03f, 0.6f, 57);
  decay(clack, 0.006f);
  mixInto(s, clack, 0);
  normalize(s, 0.6f);
  return makeClip("gear", std::move(s));
}

ClipPtr makeClick() {
  Samples s = tone(Wave::Sine, 1400, 0.04f, 0.7f);
  decay(s, 0.008f);
  return makeClip("click", std::move(s));
}

namespace {

struct Style {
  float bpm;
  int root;       // midi note of the key's root
  int chords[4];  // chord roots in semitones above `root`
  bool minor[4];
  Wave lead;
  Wave bass;
  float leadCut, bassCut;  // low-pass corners
  int leadPattern[8];      // chord-tone index per eighth note, -1 rest
};

// Rows are filled by position, in the field order of Style. Raising kMusicTrackCount without
// adding a row still compiles, but leaves a zeroed style with a bpm of 0.
const Style kStyles[kMusicTrackCount] = {
    // Desert: bright and driving, A minor.
    {124,
     57,
     {0, 8, 3, 10},
     {true, false, false, false},
     Wave::Square,
     Wave::Saw,
     3200,
     700,
     {0, 2, 1, 2, 3, 2, 1, -1}},
    // Snow: calm and airy, C major.
    {104,
     60,
     {0, 7, 9, 5},
     {false, false, true, false},
     Wave::Triangle,
     Wave::Triangle,
     5000,
     900,
     {0, -1, 1, 2, 3, -1, 2, 1}},
    // City at night: pulsing, E minor.
    {132,
     52,
     {0, 8, 3, 10},
     {true, false, false, false},
     Wave::Saw,
     Wave::Square,
     2400,
     500,
     {0, 1, 2, 3, 2, 1, 0, 2}},
};

// Root, third, fifth and octave of a chord.
int chordTone(int root, bool minor, int index) {
  // The mask would turn a rest of -1 into 3, the octave, so callers must drop rests first.
  const int steps[4] = {0, minor ? 3 : 4, 7, 12};
  return root + steps[index & 3];
}

Song songFor(const Style& st) {
  Song song;
  song.bpm = st.bpm;
  song.beats = 32;  // eight bars of four, each chord held two bars
  Part lead{st.lead, {0.005f, 0.08f, 0.5f, 0.05f}, 0.16f, st.leadCut, {}};
  Part bass{st.bass, {0.005f, 0.1f, 0.7f, 0.04f}, 0.22f, st.bassCut, {}};
  Part pad{Wave::Triangle, {0.3f, 0.5f, 0.6f, 0.4f}, 0.07f, 1800, {}};
  for (int bar = 0; bar < 8; ++bar) {
    const int chord = bar / 2;
    const int root = st.root + st.chords[chord];
    const bool minor = st.minor[chord];
    const float start = bar * 4.0f;
    for (int e = 0; e < 8; ++e) {
      // Each bar starts the pattern three steps further on. The starts run 0, 3, 6, 1, 4, 7, 2, 5,
      // so no two of the eight bars begin at the same step.
      const int idx = st.leadPattern[(e + bar * 3) % 8];
      if (idx >= 0) lead.notes.push_back({start + e * 0.5f, 0.45f, chordTone(root, minor, idx) + 12, 1.0f});
      // The bass jumps up a fifth on the last eighth of each half bar: in the first Desert bar it
      // plays 45, with 52 at e = 3 and 7.
      bass.notes.push_back({start + e * 0.5f, 0.4f, root - 12 + (e % 4 == 3 ? 7 : 0), e % 2 ? 0.7f : 1.0f});
    }
    // Chords change on even bars, so one pad of 8 beats covers both bars of its chord.
    if (bar % 2 == 0)
      for (int i = 0; i < 3; ++i) pad.notes.push_back({start, 8.0f, chordTone(root, minor, i), 1.0f});
    for (int beat = 0; beat < 4; ++beat) {
      song.drums.push_back({start + beat, beat % 2 ? Drum::Snare : Drum::Kick, beat % 2 ? 0.8f : 1.0f});
      song.drums.push_back({start + beat + 0.5f, Drum::Hat, 0.6f});
      // Only the faster styles, at 124 and 132 bpm, get this pickup kick a quarter beat before the
      // next bar.
      if (st.bpm > 120 && beat == 3) song.drums.push_back({start + beat + 0.75f, Drum::Kick, 0.6f});
    }
  }
  song.parts = {lead, bass, pad};
  return song;
}

}  // namespace

namespace {

constexpr float kMusicPeak = 0.8f;

// The second modulo handles negative numbers, as % keeps the sign: -1 gives -1, then 2, and 2
// stays 2.
int musicTrackIndex(int index) { return ((index % kMusicTrackCount) + kMusicTrackCount) % kMusicTrackCount; }

}  // namespace

std::string musicTrackName(int index) { return "music" + std::to_string(musicTrackIndex(index)); }

std::vector<int16_t> composeMusicTrack(int index) {
  return composeSong(songFor(kStyles[musicTrackIndex(index)]), kMusicPeak);
}

ClipPtr makeMusicTrack(int index) {
  return makeSongClip(musicTrackName(index), songFor(kStyles[musicTrackIndex(index)]), kMusicPeak);
}

}  // namespace rf
