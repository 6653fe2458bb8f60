/*
 * Computes easing curves from their In forms: Evaluate settles the end points and Linear, finds
 * the curve's family, and derives Out by mirroring In and InOut by joining two half-size copies.
 * Bounce and Elastic are written as Out curves, which In mirrors back.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas, each shifted to its own low point (0, 0.75, 0.9375, 0.984375) and meeting the
// next at 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The ends are pinned because the formula gives about 1.0005 at t = 1.
float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}

// InOut of any curve from its In form.
template <class F>
float InOut(float t, F in) {
  return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float In(Ease family, float t) {
  switch (family) {
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::InElastic: return 1.0f - OutElastic(1.0f - t);
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    default: return t;
  }
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  if (ease == Ease::Linear) return t;
  // Curves come in families of three: In, Out, InOut.
  const int index = static_cast<int>(ease) - 1;
  // Relies on the enum order: InOutQuad is 6, so index 5 gives family 4 (InQuad) and remainder 2
  // (InOut).
  const Ease in = static_cast<Ease>(1 + (index / 3) * 3);
  switch (index % 3) {
    case 0: return In(in, t);
    case 1: return 1.0f - In(in, 1.0f - t);
    default: return InOut(t, [in](float x) { return In(in, x); });
  }
}

}  // namespace engine
