/*
 * Turns the JSON description of a sound effect into checked recipe structs and works out how long
 * the rendered effect lasts. The effect parser walks the keys of its object and hands each entry
 * of the layer array to the layer parser. Apart from the seed, numbers pass through one shared
 * range check before they are stored. A key that is absent keeps the struct's default. The first
 * bad value throws, so a caller gets a complete recipe or none.
 */
#include "engine/audio/SynthRecipe.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ContentError.h"

namespace engine::audio {

namespace {

float ReadNumber(const nlohmann::json& v, const std::string& file, const std::string& path, float min, float max) {
  if (!v.is_number()) throw ContentError(file, path, "expected a number");
  const float x = v.get<float>();
  // Written as a negated in-range test so that NaN, which fails both comparisons, is refused too.
  // Both bounds are allowed values.
  if (!(x >= min && x <= max))
    throw ContentError(file, path, "must be between " + std::to_string(min) + " and " + std::to_string(max));
  return x;
}

Waveform ReadWave(const nlohmann::json& v, const std::string& file, const std::string& path) {
  // A value that is not a string equals none of the names and so ends at the same error.
  if (v == "sine") return Waveform::Sine;
  if (v == "triangle") return Waveform::Triangle;
  if (v == "square") return Waveform::Square;
  if (v == "saw") return Waveform::Saw;
  if (v == "noise") return Waveform::Noise;
  throw ContentError(file, path, "expected one of sine, triangle, square, saw, noise");
}

}  // namespace

float EffectRecipe::Length() const {
  float length = 0.0f;
  // Layers overlap, so the latest end counts, not the sum. Start 0.5, attack 0, hold 0.2 and
  // release 0.3 end at 1.001 s, because the attack lasts at least 1 ms.
  for (const SynthLayer& l : layers) length = std::max(length, l.start + std::max(l.attack, 0.001f) + l.hold + l.release);
  if (echoFeedback > 0.0f && echoDelay > 0.0f && echoMix > 0.0f) {
    // Repeats until the echo is 50 dB down, six at most.
    const float repeats = std::min(6.0f, std::ceil(std::log(0.003f / echoMix) / std::log(echoFeedback)));
    // With mix 0.3 and feedback 0.2, log(0.01) / log(0.2) is about 2.86, so three repeats; a delay
    // of 0.25 s then adds 0.75 s. A mix below 0.003 makes the quotient negative, hence the floor
    // of one repeat.
    length += echoDelay * std::max(repeats, 1.0f);
  }
  return length;
}

SynthLayer ParseSynthLayer(const nlohmann::json& node, const std::string& file, const std::string& where) {
  if (!node.is_object()) throw ContentError(file, where, "expected an object");
  SynthLayer l;
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    const std::string path = where + "/" + key;
    const nlohmann::json& v = it.value();
    auto num = [&](float min, float max) { return ReadNumber(v, file, path, min, max); };
    if (key == "wave") l.wave = ReadWave(v, file, path);
    else if (key == "start") l.start = num(0.0f, 30.0f);
    else if (key == "attack") l.attack = num(0.0f, 10.0f);
    else if (key == "hold") l.hold = num(0.0f, 30.0f);
    else if (key == "release") l.release = num(0.001f, 10.0f);
    else if (key == "curve") l.curve = num(0.1f, 8.0f);
    else if (key == "gain") l.gain = num(0.0f, 4.0f);
    else if (key == "freq") l.freq = num(0.01f, 20000.0f);
    else if (key == "freqEnd") l.freqEnd = num(0.01f, 20000.0f);
    else if (key == "sweep") l.sweep = num(0.0f, 30.0f);
    else if (key == "vibratoDepth") l.vibratoDepth = num(0.0f, 12.0f);
    else if (key == "vibratoRate") l.vibratoRate = num(0.0f, 50.0f);
    else if (key == "fmRatio") l.fmRatio = num(0.0f, 32.0f);
    else if (key == "fmIndex") l.fmIndex = num(0.0f, 50.0f);
    else if (key == "duty") l.duty = num(0.05f, 0.95f);
    else if (key == "lowpass") l.lowpass = num(10.0f, 20000.0f);
    else if (key == "lowpassEnd") l.lowpassEnd = num(10.0f, 20000.0f);
    else if (key == "highpass") l.highpass = num(10.0f, 20000.0f);
    else if (key == "resonance") l.resonance = num(0.1f, 20.0f);
    else if (key == "drive") l.drive = num(0.0f, 50.0f);
    else if (key == "seed") {
      // Stricter than a number check: negatives and fractions are refused, and so is 7.0, which
      // JSON parsing stores as a float.
      if (!v.is_number_unsigned()) throw ContentError(file, path, "expected a non-negative integer");
      l.seed = v.get<uint32_t>();
    } else {
      throw ContentError(file, path, "unknown synth setting '" + key + "'");
    }
  }
  return l;
}

EffectRecipe ParseEffectRecipe(const nlohmann::json& node, const std::string& file, const std::string& where) {
  if (!node.is_object()) throw ContentError(file, where, "expected an object");
  EffectRecipe r;
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    const std::string path = where + "/" + key;
    const nlohmann::json& v = it.value();
    if (key == "layers") {
      if (!v.is_array() || v.empty()) throw ContentError(file, path, "expected a non-empty array of layers");
      // The index goes into the path, counted from zero: a bad gain in the second layer is
      // reported at "/layers/1/gain" below `where`.
      for (size_t i = 0; i < v.size(); ++i) r.layers.push_back(ParseSynthLayer(v[i], file, path + "/" + std::to_string(i)));
    } else if (key == "peak") {
      // Full scale is 1; a peak at or above it would clip once quantised.
      r.peak = ReadNumber(v, file, path, 0.01f, 0.98f);
    } else if (key == "echoDelay") {
      r.echoDelay = ReadNumber(v, file, path, 0.0f, 2.0f);
    } else if (key == "echoFeedback") {
      r.echoFeedback = ReadNumber(v, file, path, 0.0f, 0.9f);
    } else if (key == "echoMix") {
      r.echoMix = ReadNumber(v, file, path, 0.0f, 1.0f);
    } else if (key != "play") {  // playback settings are read by the sound bank
      throw ContentError(file, path, "unknown effect setting '" + key + "'");
    }
  }
  // Reached when the "layers" key is absent; an empty array was already refused in the loop.
  if (r.layers.empty()) throw ContentError(file, where, "an effect needs at least one layer");
  return r;
}

}  // namespace engine::audio
