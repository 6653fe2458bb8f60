#pragma once
// Scalar, vector and rotation helpers. Interpolation factors are clamped to [0, 1]
// unless the name says Unclamped; angles are degrees.
#include "engine/math/Math.h"

namespace engine {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr float kEpsilon = 1e-5f;

namespace Mathf {
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
/// Shortest signed difference between two angles, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
bool Approximately(float a, float b);
float Sign(float value);  // 1 for zero and positive values, as the game expects
}  // namespace Mathf

namespace Vec {
float Magnitude(Vec3 v);
float SqrMagnitude(Vec3 v);
/// Unit vector, or zero for vectors shorter than 1e-5.
Vec3 Normalized(Vec3 v);
float Distance(Vec3 a, Vec3 b);
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
/// Unsigned angle in degrees, 0..180; zero when either vector is (nearly) zero.
float Angle(Vec3 from, Vec3 to);
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
Vec3 Project(Vec3 v, Vec3 onNormal);
Vec3 ClampMagnitude(Vec3 v, float maxLength);
Vec3 Scale(Vec3 a, Vec3 b);
Vec3 Reflect(Vec3 direction, Vec3 normal);
}  // namespace Vec

namespace Rotation {
/// Euler angles in degrees, applied about z, then x, then y.
Quat Euler(float x, float y, float z);
Quat Euler(Vec3 degrees);
/// Euler angles in degrees (each in [0, 360)) that Euler() maps back to the rotation.
Vec3 ToEuler(Quat q);
/// ToEuler(q).y, bit for bit, without working out the other two angles.
float Yaw(Quat q);
Quat AngleAxis(float degrees, Vec3 axis);
/// Rotation whose forward (z) is `forward` and whose up (y) is as close to `up` as allowed.
/// A zero forward yields the identity.
Quat LookRotation(Vec3 forward, Vec3 up = Vector3::Up);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Inverse(Quat q);
/// Spherical interpolation; t clamped.
Quat Slerp(Quat a, Quat b, float t);
Quat SlerpUnclamped(Quat a, Quat b, float t);
/// Normalised linear interpolation along the shorter arc; t clamped.
Quat Lerp(Quat a, Quat b, float t);
/// Angle in degrees between two rotations, 0..180.
float Angle(Quat a, Quat b);
Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta);
float Dot(Quat a, Quat b);
Quat Normalize(Quat q);
}  // namespace Rotation

}  // namespace engine
