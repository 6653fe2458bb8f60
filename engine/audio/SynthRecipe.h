#pragma once
// What the synthesiser renders: an effect is a few layers (an oscillator or noise
// through an envelope and filters) mixed and scaled to a set peak. Recipes are
// content (content/audio/effects.json); ParseEffectRecipe reads one.
//
// Units: seconds, hertz, gains as linear factors. Every envelope starts and ends
// at zero, so no sound begins or ends with a click.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::audio {

enum class Waveform : uint8_t { Sine, Triangle, Square, Saw, Noise };

struct SynthLayer {
  Waveform wave = Waveform::Sine;
  /// Delay from the start of the effect.
  float start = 0.0f;
  /// Linear rise (at least 1 ms), flat hold, then a fall of shape (1-u)^curve.
  float attack = 0.002f;
  float hold = 0.0f;
  float release = 0.1f;
  float curve = 2.0f;
  float gain = 1.0f;
  /// Pitch glides exponentially from freq to freqEnd over sweep seconds (0: the layer's length).
  float freq = 440.0f;
  float freqEnd = 0.0f;  // 0: no glide
  float sweep = 0.0f;
  /// Vibrato depth in semitones at rate hertz.
  float vibratoDepth = 0.0f;
  float vibratoRate = 5.0f;
  /// Frequency modulation: a sine at freq × fmRatio, index fmIndex scaled by the envelope.
  float fmRatio = 0.0f;
  float fmIndex = 0.0f;
  /// Pulse width of the square wave, 0..1.
  float duty = 0.5f;
  /// Two-pole filters; 0 leaves a filter out. The low-pass glides to lowpassEnd like the pitch.
  float lowpass = 0.0f;
  float lowpassEnd = 0.0f;
  float highpass = 0.0f;
  float resonance = 0.707f;
  /// Soft saturation amount (0: clean).
  float drive = 0.0f;
  /// Seed of the noise generator (same seed, same noise).
  uint32_t seed = 1;

  float Length() const { return attack + hold + release; }
};

struct EffectRecipe {
  std::vector<SynthLayer> layers;
  /// The rendered effect is scaled so that its loudest sample is this (below 1).
  float peak = 0.8f;
  /// A feedback echo: delay seconds, feedback per repeat, wet share. 0 feedback: none.
  float echoDelay = 0.0f;
  float echoFeedback = 0.0f;
  float echoMix = 0.0f;

  /// Seconds the rendered effect lasts, echo tail included (until it falls below -50 dB).
  float Length() const;
};

/// Reads a layer or an effect from JSON. Unknown keys and values of the wrong kind
/// throw ContentError naming `file` and the JSON path (`where`).
SynthLayer ParseSynthLayer(const nlohmann::json& node, const std::string& file, const std::string& where);
EffectRecipe ParseEffectRecipe(const nlohmann::json& node, const std::string& file, const std::string& where);

}  // namespace engine::audio
