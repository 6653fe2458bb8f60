#pragma once
// The sound synthesiser: renders effect recipes into mono samples. Deterministic:
// the same recipe gives the same samples on every run (noise comes from a seeded
// generator, no clock or global state is read).
#include <vector>

#include "engine/audio/SynthRecipe.h"

namespace engine::audio {

/// Sample rate of everything the game renders and plays.
constexpr int kSampleRate = 44100;

/// Adds one layer into `out` starting at sample `offset`; samples past the end wrap
/// to the start when `wrap` is set (seamless loops), else are dropped.
/// `pitch` multiplies the layer's frequencies; `hold` >= 0 replaces its hold time.
void RenderLayer(const SynthLayer& layer, float gain, float pitch, float hold, size_t offset, bool wrap,
                 std::vector<float>& out);

/// Renders the whole effect, scaled to its peak, echo included.
std::vector<float> RenderEffect(const EffectRecipe& recipe);

/// Largest absolute sample value.
float PeakOf(const std::vector<float>& samples);
/// Scales the samples so that the largest is `peak` (silence stays silence).
void NormalizePeak(std::vector<float>& samples, float peak);

}  // namespace engine::audio
