/*
 * Renders recipes of synth layers into mono float samples. RenderEffect mixes its layers into one
 * buffer through RenderLayer, then adds the echo, scales to the recipe's peak and trims the tail.
 * Within a layer each sample runs from the oscillator through drive, low-pass and high-pass, and
 * is then shaped by the envelope and added to the buffer. Phases, filter memory and noise state
 * are local to one RenderLayer call, so the same arguments add the same samples; only the constant
 * sine table is shared.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::audio {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Two-pole filter (the usual cookbook forms), direct form I.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  // Replaces the coefficients but leaves the stored samples alone, so the cutoff can move during a
  // sound without restarting the filter. The clamps keep the cutoff below half the sample rate and
  // q away from a division by zero.
  void Set(bool highpass, double cutoff, double q) {
    cutoff = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
    const double w0 = kTwoPi * cutoff / kSampleRate;
    const double c = std::cos(w0), alpha = std::sin(w0) / (2.0 * std::max(q, 0.1));
    const double a0 = 1.0 + alpha;
    if (highpass) {
      b0 = (1.0 + c) / 2.0 / a0;
      b1 = -(1.0 + c) / a0;
    } else {
      b0 = (1.0 - c) / 2.0 / a0;
      b1 = (1.0 - c) / a0;
    }
    b2 = b0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Smooths the jump of a saw or square edge over one sample either side, which
// takes most of the aliasing (the harsh, gritty top) out of them.
double PolyBlep(double t, double dt) {
  // t is the phase since the edge and dt the phase step per sample. A saw at phase 0 is -1 and the
  // correction here is -1, so subtracting it gives 0, the middle of the jump; just before the wrap
  // the correction nears +1 and brings the saw down to 0 as well.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

struct Noise {
  uint32_t state;
  // A zero state would stay zero under the xor shifts, so seed 0 is replaced by a fixed nonzero
  // value. Equal seeds give equal noise.
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

// One period of a sine, read with linear interpolation: far cheaper than std::sin per
// sample and its error (below -140 dB) is far under what 16-bit samples can show.
constexpr int kSineTable = 4096;
const std::vector<double>& SineTable() {
  static const std::vector<double> table = [] {
    // The extra entry closes the period, so interpolation in the last interval still has a
    // right-hand neighbour.
    std::vector<double> t(kSineTable + 1);
    for (int i = 0; i <= kSineTable; ++i) t[static_cast<size_t>(i)] = std::sin(kTwoPi * i / kSineTable);
    return t;
  }();
  return table;
}
inline double Sine(const double* table, double phase) {  // phase in [0, 1)
  const double x = phase * kSineTable;
  const int i = static_cast<int>(x);
  const double f = x - i;
  return table[i] + (table[i + 1] - table[i]) * f;
}

double Oscillator(Waveform wave, double phase, double dt, double duty, Noise& noise, const double* sine) {
  switch (wave) {
    case Waveform::Sine:
      return Sine(sine, phase);
    case Waveform::Triangle:
      return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Waveform::Saw:
      return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Waveform::Square: {
      // A square has two edges: the rise at phase 0 and the fall at duty. Shifting the phase by
      // duty puts the fall at 0 for the second correction; with duty 0.25, phase 0.1 becomes 0.85.
      double v = phase < duty ? 1.0 : -1.0;
      v += PolyBlep(phase, dt);
      double shifted = phase - duty;
      if (shifted < 0.0) shifted += 1.0;
      v -= PolyBlep(shifted, dt);
      return v;
    }
    case Waveform::Noise:
      return noise.Next();
  }
  return 0.0;
}

// Rise, hold and fall of a layer; the fall's shape (1-u)^curve is tabulated once per
// layer, so no power is taken per sample.
class Envelope {
 public:
  // Attack and release last at least 1 ms, which avoids a click and a division by zero.
  // RenderLayer applies the same minimum when it works out the length, so the two must change
  // together.
  Envelope(const SynthLayer& l, double hold)
      : _attack(std::max(static_cast<double>(l.attack), 0.001)),
        _hold(hold),
        _release(std::max(static_cast<double>(l.release), 0.001)) {
    // With curve 1 the fall is straight; with curve 2 the level halfway through the release is
    // 0.25.
    for (int i = 0; i <= kPoints; ++i) _fall[i] = std::pow(1.0 - static_cast<double>(i) / kPoints, static_cast<double>(l.curve));
  }
  double At(double t) const {
    if (t < _attack) return t / _attack;
    t -= _attack;
    if (t < _hold) return 1.0;
    t -= _hold;
    if (t >= _release) return 0.0;
    const double x = t / _release * kPoints;
    const int i = static_cast<int>(x);
    return _fall[i] + (_fall[i + 1] - _fall[i]) * (x - i);
  }

 private:
  static constexpr int kPoints = 512;
  double _attack, _hold, _release;
  double _fall[kPoints + 1];
};

}  // namespace

// Adds to what the buffer already holds, so layers and notes can be mixed by repeated calls. A
// negative hold means the layer's own. Samples past the end are dropped, or continue from the
// start when wrap is set.
void RenderLayer(const SynthLayer& layer, float gain, float pitch, float hold, size_t offset, bool wrap,
                 std::vector<float>& out) {
  if (out.empty()) return;
  const double holdTime = hold >= 0.0f ? hold : layer.hold;
  const double attack = std::max(static_cast<double>(layer.attack), 0.001);
  const double release = std::max(static_cast<double>(layer.release), 0.001);
  const double length = attack + holdTime + release;
  const size_t n = static_cast<size_t>(std::ceil(length * kSampleRate));
  const double dtSample = 1.0 / kSampleRate;
  const Envelope envelope(layer, holdTime);
  const double* sine = SineTable().data();

  // Glides are exponential: a fixed factor per sample until the sweep time is over.
  const double sweepTime = layer.sweep > 0.0f ? layer.sweep : length;
  const size_t sweepSamples = std::max<size_t>(1, static_cast<size_t>(sweepTime * kSampleRate));
  double freq = static_cast<double>(layer.freq) * pitch;
  // The factor is the root of the whole ratio: 400 to 100 Hz over 1000 samples passes 200 Hz at
  // sample 500. Since the ratio is taken before pitch, a transposed layer glides over the same
  // interval.
  const double freqStep =
      layer.freqEnd > 0.0f ? std::pow(static_cast<double>(layer.freqEnd) / layer.freq, 1.0 / sweepSamples) : 1.0;
  double cutoff = layer.lowpass;
  const double cutoffStep =
      layer.lowpass > 0.0f && layer.lowpassEnd > 0.0f
          ? std::pow(static_cast<double>(layer.lowpassEnd) / layer.lowpass, 1.0 / sweepSamples)
          : 1.0;

  Biquad low, high;
  if (layer.lowpass > 0.0f) low.Set(false, cutoff, layer.resonance);
  if (layer.highpass > 0.0f) high.Set(true, layer.highpass, 0.707);
  Noise noise(layer.seed);
  // Scales the tanh curve so that an input of 1 still comes out as 1, whatever the drive.
  const double driveNorm = layer.drive > 0.0f ? 1.0 / std::tanh(1.0 + layer.drive) : 1.0;

  double phase = 0.0, modPhase = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * dtSample;
    const double env = envelope.At(t);
    double f = freq;
    if (layer.vibratoDepth != 0.0f)
      {
      const double vp = layer.vibratoRate * t;
      // The depth is in semitones, as 12 of them double the frequency.
      f *= std::exp2(layer.vibratoDepth * Sine(sine, vp - std::floor(vp)) / 12.0);
    }
    double p = phase;
    if (layer.fmIndex != 0.0f && layer.fmRatio > 0.0f) {
      // The modulator shifts only the phase read for this sample, not the running phase, so the
      // pitch does not drift. Its depth follows the envelope, so the modulation fades with the
      // sound. The index is in radians, hence the division.
      p += layer.fmIndex * env * Sine(sine, modPhase) / kTwoPi;
      p -= std::floor(p);
      modPhase += f * layer.fmRatio * dtSample;
      modPhase -= std::floor(modPhase);
    }
    double v = Oscillator(layer.wave, p, f * dtSample, layer.duty, noise, sine);
    if (layer.drive > 0.0f) v = std::tanh(v * (1.0 + layer.drive)) * driveNorm;
    if (layer.lowpass > 0.0f) {
      // New coefficients cost a sine and a cosine, so they are set only every 32nd sample, while
      // the cutoff itself moves on each sample.
      if (cutoffStep != 1.0 && i < sweepSamples && (i & 31) == 0) low.Set(false, cutoff, layer.resonance);
      v = low.Process(v);
    }
    if (layer.highpass > 0.0f) v = high.Process(v);

    size_t at = offset + i;
    if (at >= out.size()) {
      if (!wrap) break;
      // In a buffer of 1000 samples, an offset of 900 puts sample 150 at index 50.
      at %= out.size();
    }
    out[at] += static_cast<float>(v * env * gain);

    phase += f * dtSample;
    if (phase >= 1.0) phase -= std::floor(phase);
    if (i < sweepSamples) {
      freq *= freqStep;
      cutoff *= cutoffStep;
    }
  }
}

float PeakOf(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

void NormalizePeak(std::vector<float>& samples, float peak) {
  const float current = PeakOf(samples);
  // Silence has no peak to scale from and stays as it is.
  if (current <= 0.0f) return;
  const float scale = peak / current;
  for (float& s : samples) s *= scale;
}

std::vector<float> RenderEffect(const EffectRecipe& recipe) {
  const size_t n = static_cast<size_t>(std::ceil(recipe.Length() * kSampleRate)) + 1;
  std::vector<float> dry(n, 0.0f);
  // Pitch 1 and hold -1 play each layer exactly as its recipe gives it.
  for (const SynthLayer& layer : recipe.layers)
    RenderLayer(layer, layer.gain, 1.0f, -1.0f, static_cast<size_t>(std::lround(layer.start * kSampleRate)), false, dry);

  if (recipe.echoFeedback > 0.0f && recipe.echoDelay > 0.0f && recipe.echoMix > 0.0f) {
    const size_t d = std::max<size_t>(1, static_cast<size_t>(std::lround(recipe.echoDelay * kSampleRate)));
    std::vector<float> wet(n, 0.0f);
    // Reading wet as well as dry makes each repeat feed the next. A single sample of 1 with
    // feedback 0.5 and mix 0.4 returns as 0.4, 0.2 and 0.1 at one, two and three delays. dry must
    // stay untouched until this loop is done, so the mix is a separate pass.
    for (size_t i = d; i < n; ++i) wet[i] = dry[i - d] + recipe.echoFeedback * wet[i - d];
    for (size_t i = 0; i < n; ++i) dry[i] += recipe.echoMix * wet[i];
  }

  // Done before trimming, so the silence threshold applies to the final level.
  NormalizePeak(dry, recipe.peak);
  // No effect lasts longer than it is heard: the tail ends where it last rises above
  // -60 dBFS, and a 2 ms fade takes the remainder to zero without a click.
  constexpr float kSilence = 0.001f;
  const size_t fade = kSampleRate / 500;
  size_t end = n;
  while (end > 0 && std::abs(dry[end - 1]) < kSilence) --end;
  end = std::min(n, end + fade);
  // The minimum length keeps the fade's indices in range and gives even a silent effect a few zero
  // samples.
  dry.resize(std::max<size_t>(end, 2 * fade));
  const size_t length = dry.size();
  // Runs backwards from the last sample, which is multiplied by 0. Where the buffer had room for
  // the added samples, the fade covers just those and leaves the last audible one at full level.
  for (size_t i = 0; i < fade; ++i) dry[length - 1 - i] *= static_cast<float>(i) / fade;
  return dry;
}

}  // namespace engine::audio
