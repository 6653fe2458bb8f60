/*
 * Converts float samples to 16 bits and measures their peak and block envelope from the quantised
 * values.
 */
#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

SoundClip SoundClip::FromSamples(std::string name, const std::vector<float>& rendered) {
  SoundClip clip;
  clip.name = std::move(name);
  clip.samples.resize(rendered.size());
  int peak = 0;
  for (size_t i = 0; i < rendered.size(); ++i) {
    // The scale is 32767 on both sides, so 0.5 becomes 16384, -1 becomes -32767, and the peak
    // cannot exceed 1.
    const long q = std::lround(std::clamp(rendered[i], -1.0f, 1.0f) * 32767.0f);
    clip.samples[i] = static_cast<int16_t>(q);
    peak = std::max(peak, static_cast<int>(std::labs(q)));
  }
  clip.peak = static_cast<float>(peak) / 32767.0f;

  // Rounds up so a partial last block counts: 600 samples give 3 blocks, none give 0.
  const size_t blocks = (clip.samples.size() + kEnvelopeBlock - 1) / kEnvelopeBlock;
  std::vector<float> raw(blocks, 0.0f);
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    float& b = raw[i / kEnvelopeBlock];
    b = std::max(b, std::abs(static_cast<float>(clip.samples[i])) / 32767.0f);
  }
  clip.envelope.resize(blocks);
  // Neighbours are read from raw, not from the envelope being written; otherwise one loud block
  // would spread through all later ones.
  for (size_t b = 0; b < blocks; ++b) {
    float v = raw[b];
    if (b > 0) v = std::max(v, raw[b - 1]);
    if (b + 1 < blocks) v = std::max(v, raw[b + 1]);
    clip.envelope[b] = v;
  }
  return clip;
}

}  // namespace engine::audio
