#pragma once
// A rendered sound, ready for a backend: 16-bit mono samples at kSampleRate, its
// peak, and a coarse loudness envelope the mixer uses to keep the sum of the
// voices below full scale.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine::audio {

/// Samples per envelope block (about 5.8 ms).
constexpr int kEnvelopeBlock = 256;

struct SoundClip {
  std::string name;
  std::vector<int16_t> samples;
  /// Loudest sample, 0..1 of full scale.
  float peak = 0.0f;
  /// Per block: the loudest sample in it and its neighbours (0..1), so that a
  /// voice started a few milliseconds off its frame is still covered.
  std::vector<float> envelope;

  float Duration() const { return static_cast<float>(samples.size()) / kSampleRate; }

  /// Quantises rendered samples (they must already lie within ±1) and measures them.
  static SoundClip FromSamples(std::string name, const std::vector<float>& rendered);
};

}  // namespace engine::audio
