/*
 * Scalar, vector and quaternion arithmetic, written as stateless functions that return new values.
 * The rotation part leans on the other two: angles are wrapped into range, axes pass through
 * Vec::Normalized, whose zero result marks input without a direction, and the clamped
 * interpolations limit t before blending. Conversions between Euler angles and quaternions share
 * one order, y * x * z, so Euler and the matrix entries read by ToEuler and Yaw must change
 * together.
 */
#include "engine/math/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace Mathf {
// A NaN value fails both comparisons and comes back as NaN.
float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works for a descending range too: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75. Equal ends
// return 0 instead of dividing by zero.
float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
// floor rounds down, so negative input wraps upwards: t = -30, length = 360 gives -30 + 360 = 330.
// The clamp catches float rounding just outside the range, so a result equal to `length` is
// possible.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Folds a wave of period 2 * length: with length 5, t = 7 stays 7 after Repeat and gives 5 - |7 -
// 5| = 3.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// From 10 to 350 the wrapped difference is 340, more than half a turn, so the answer is -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
bool Approximately(float a, float b) {
  // The tolerance is relative, a millionth of the larger magnitude, but never below 8e-6. Near
  // 1000 it is about 0.001; for magnitudes under 8 the fixed floor applies.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
}  // namespace Mathf

namespace Vec {
float Magnitude(Vec3 v) { return std::sqrt(glm::dot(v, v)); }
float SqrMagnitude(Vec3 v) { return glm::dot(v, v); }
Vec3 Normalized(Vec3 v) {
  float m = Magnitude(v);
  return m > kEpsilon ? v / m : Vec3(0.0f);
}
float Distance(Vec3 a, Vec3 b) { return Magnitude(a - b); }
float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
  Vec3 delta = target - current;
  float dist = Magnitude(delta);
  // The zero test matters when maxDistanceDelta is negative: the first test then fails even at the
  // target, and the division below would be by zero.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + delta / dist * maxDistanceDelta;
}
float Angle(Vec3 from, Vec3 to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN.
  float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}
// Positive when the turn from `from` to `to` goes the positive way about `axis`: forward to right
// about up gives +90. When `axis` is perpendicular to the cross product, the sign is positive.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float unsignedAngle = Angle(from, to);
  float s = glm::dot(axis, glm::cross(from, to));
  return s < 0.0f ? -unsignedAngle : unsignedAngle;
}
// Dividing by the squared length means onNormal need not be a unit vector. A nearly zero normal
// projects to zero, so ProjectOnPlane then returns v unchanged.
Vec3 Project(Vec3 v, Vec3 onNormal) {
  float sq = glm::dot(onNormal, onNormal);
  if (sq < 1e-15f) return Vec3(0.0f);
  return onNormal * (glm::dot(v, onNormal) / sq);
}
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }
Vec3 ClampMagnitude(Vec3 v, float maxLength) {
  float sq = glm::dot(v, v);
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}
Vec3 Scale(Vec3 a, Vec3 b) { return a * b; }
// `normal` must have unit length; it is not normalised here, and any other length scales the
// correction by its square.
Vec3 Reflect(Vec3 direction, Vec3 normal) { return direction - 2.0f * glm::dot(normal, direction) * normal; }
}  // namespace Vec

namespace Rotation {
Quat AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = Vec::Normalized(axis);
  if (n == Vec3(0.0f)) return QuatIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, n);
}
// AngleAxis about one of the unit axes, bit for bit: normalising a unit axis
// divides by a length of exactly 1, so it is left out. sin(+-0) is +-0 and
// cos(+-0) is 1 exactly, so the many zero angles skip the trigonometry.
static Quat AboutUnitAxis(float degrees, Vec3 unitAxis) {
  const float half = degrees * kDeg2Rad * 0.5f;
  if (half == 0.0f) return Quat(1.0f, unitAxis * half);
  return Quat(std::cos(half), unitAxis * std::sin(half));
}

Quat Euler(float x, float y, float z) {
  // z first, then x, then y: q = qy * qx * qz.
  return AboutUnitAxis(y, Vector3::Up) * AboutUnitAxis(x, Vector3::Right) * AboutUnitAxis(z, Vector3::Forward);
}
Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

static float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below. Values within 1e-4
  // of a full turn become 0, so a tiny negative angle does not show up as nearly 360.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}

// Inverse of R = Ry * Rx * Rz. Column-major glm matrix m[col][row].
static glm::mat3 EulerMatrix(Quat q) { return glm::mat3_cast(glm::normalize(q)); }
// Locked from about 89.2 degrees of pitch, up or down. Written as a negation so that NaN also
// counts as locked.
static bool GimbalLocked(float sinX) { return !(std::fabs(sinX) < 0.9999f); }
// Gimbal lock folds z into y.
static float YawRadians(const glm::mat3& m, float sinX) {
  // Normally yaw comes from the x and z of the forward column, both scaled by cos(x). Near lock
  // that factor vanishes, so the right column is used, which is (cos y, 0, -sin y) once z is taken
  // as 0.
  return GimbalLocked(sinX) ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
}

// asin limits x to -90..90 before wrapping, so the angles may differ from those given to Euler
// while describing the same rotation: (120, 0, 0) comes back as about (60, 180, 180).
Vec3 ToEuler(Quat q) {
  const glm::mat3 m = EulerMatrix(q);
  const float sinX = -m[2][1];  // element (row 1, col 2)
  float x, z;
  if (!GimbalLocked(sinX)) {
    x = std::asin(sinX);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = sinX > 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(YawRadians(m, sinX) * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float Yaw(Quat q) {
  // The matrix entries the other two angles need are left to the optimiser to drop.
  const glm::mat3 m = EulerMatrix(q);
  return Wrap360(YawRadians(m, -m[2][1]) * kRad2Deg);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = Vec::Normalized(forward);
  if (f == Vec3(0.0f)) return QuatIdentity;
  Vec3 r = glm::cross(up, f);
  if (Vec::SqrMagnitude(r) < 1e-12f) {
    // Forward parallel to up: any right axis perpendicular to forward will do.
    r = glm::cross(std::fabs(f.z) < 0.9f ? Vector3::Forward : Vector3::Right, f);
  }
  r = Vec::Normalized(r);
  // Rebuilt from the two unit axes so the three columns are exactly perpendicular; the caller's
  // `up` only picks the side.
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = Vec::Normalized(from), b = Vec::Normalized(to);
  if (a == Vec3(0.0f) || b == Vec3(0.0f)) return QuatIdentity;
  float d = glm::dot(a, b);
  if (d > 0.999999f) return QuatIdentity;
  // For opposite vectors the cross product below vanishes and gives no axis, so this makes a half
  // turn about an axis perpendicular to `a`. Up replaces Right when `a` lies along x.
  if (d < -0.999999f) {
    Vec3 axis = glm::cross(Vector3::Right, a);
    if (Vec::SqrMagnitude(axis) < 1e-6f) axis = glm::cross(Vector3::Up, a);
    return glm::angleAxis(glm::pi<float>(), Vec::Normalized(axis));
  }
  Vec3 c = glm::cross(a, b);
  // (1 + cos, axis * sin), once normalised, is the quaternion of the half angle, with no
  // trigonometry: at 90 degrees (1, axis) becomes (0.707, 0.707 * axis).
  return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat Inverse(Quat q) { return glm::inverse(q); }
float Dot(Quat a, Quat b) { return glm::dot(a, b); }
Quat Normalize(Quat q) { return glm::normalize(q); }

Quat SlerpUnclamped(Quat a, Quat b, float t) {
  float d = glm::dot(a, b);
  // q and -q are the same rotation; flipping one takes the shorter arc.
  if (d < 0.0f) { b = -b; d = -d; }
  // Close to parallel, sin(theta) nears 0 and the division below loses precision, so a normalised
  // straight blend stands in.
  if (d > 0.9995f) return glm::normalize(a + (b - a) * t);
  float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  return glm::normalize(a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s));
}
Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
Quat Lerp(Quat a, Quat b, float t) {
  t = Mathf::Clamp01(t);
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a * (1.0f - t) + b * t);
}
float Angle(Quat a, Quat b) {
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // Differences below about 0.16 degrees count as 0, so RotateTowards snaps to its target there.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}
Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // 90 degrees apart with a step of 30 gives t = 1/3. A negative step gives a negative t, which
  // turns away from `to`.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}
}  // namespace Rotation

}  // namespace engine
