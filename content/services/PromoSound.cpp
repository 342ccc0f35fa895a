#include "content/services/PromoSound.hpp"

#include "engine/synth/Synth.hpp"

namespace rf {

using namespace synth;

namespace {

// Four bars at 150 bpm (6.4 s), looped under the film: a rising arpeggio over
// a pumping bass, kick on every beat, hats between.
ClipPtr composePromoSoundtrack() {
  Song song;
  song.bpm = 150;
  song.beats = 16;
  Part lead{Wave::Square, {0.005f, 0.08f, 0.4f, 0.05f}, 0.16f, 3200.0f, {}};
  Part bass{Wave::Saw, {0.005f, 0.1f, 0.6f, 0.05f}, 0.22f, 900.0f, {}};
  const int roots[] = {57, 53, 48, 55};  // A, F, C, G
  const int arp[] = {0, 7, 12, 16, 12, 7, 12, 19};
  for (int bar = 0; bar < 4; ++bar) {
    const int root = roots[bar];
    for (int i = 0; i < 8; ++i)
      lead.notes.push_back(
          {bar * 4.0f + i * 0.5f, 0.45f, root + 12 + arp[i] - (arp[i] >= 16 && bar % 2 ? 1 : 0)});
    for (int i = 0; i < 8; ++i)
      bass.notes.push_back({bar * 4.0f + i * 0.5f, 0.4f, root - 12, i % 2 ? 0.7f : 1.0f});
  }
  song.parts = {lead, bass};
  for (int beat = 0; beat < 16; ++beat) {
    song.drums.push_back({static_cast<float>(beat), Drum::Kick});
    song.drums.push_back({beat + 0.5f, Drum::Hat, 0.6f});
    if (beat % 2 == 1) song.drums.push_back({static_cast<float>(beat), Drum::Snare, 0.8f});
  }
  return makeSongClip("promo", song, 0.7f);
}

}  // namespace

// Composed once per program: tests and the shells make many applications.
ClipPtr makePromoSoundtrack() {
  static const ClipPtr clip = composePromoSoundtrack();
  return clip;
}

}  // namespace rf
