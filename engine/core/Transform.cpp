#include "engine/core/Transform.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/math/MathUtils.h"

namespace engine {

void Transform::SetLocalPosition(Vec3 p) {
  _localPosition = p;
  Touch();
}
void Transform::SetLocalRotation(Quat q) {
  _localRotation = glm::normalize(q);
  Touch();
}
void Transform::SetLocalPositionAndRotation(Vec3 p, Quat q) {
  _localPosition = p;
  _localRotation = glm::normalize(q);
  Touch();
}
void Transform::SetLocalScale(Vec3 s) {
  _localScale = s;
  Touch();
}
Vec3 Transform::LocalEulerAngles() const { return Rotation::ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Rotation::Euler(degrees)); }

Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
  return glm::scale(m, _localScale);
}

void Transform::MarkStale() const {
  // A stale transform has only stale ones below it: nothing more to do there.
  if (_matrixStale && _inverseStale && _rotationStale) return;
  _matrixStale = _inverseStale = _rotationStale = true;
  for (const auto& child : GetGameObject()._children) child->GetTransform().MarkStale();
}

namespace {

// `a * I`, bit for bit as the full product of `a` with the identity matrix that
// LocalMatrix() builds for an identity pose (ones and +0). Each entry of that
// product adds a[c][r] * 1 to three products a[k][r] * +0, which are zeros with
// the sign of a[k][r]: a non-zero entry comes out as it is, a zero one is -0
// only when all four entries of its row are negative or -0. Entries that are
// not finite (inf * 0 is NaN) or subnormal (in case they are flushed) make the
// caller take the product itself. Most objects under a fighter sit at identity.
#if defined(__SSE2__)
// Four rows at a time: a column of the matrix is one register.
bool TimesIdentity(const Mat4& a, Mat4& out) {
  const __m128i exponentBits = _mm_set1_epi32(0x7f800000), magnitudeBits = _mm_set1_epi32(0x7fffffff);
  const __m128i signBit = _mm_set1_epi32(static_cast<int>(0x80000000u)), zero = _mm_setzero_si128();
  __m128i column[4], isZero[4];
  __m128i unusual = zero, negativeRow = signBit;
  for (int c = 0; c < 4; ++c) {
    column[c] = _mm_castps_si128(_mm_loadu_ps(&a[c][0]));
    const __m128i exponent = _mm_and_si128(column[c], exponentBits);
    isZero[c] = _mm_cmpeq_epi32(_mm_and_si128(column[c], magnitudeBits), zero);
    const __m128i subnormal = _mm_andnot_si128(isZero[c], _mm_cmpeq_epi32(exponent, zero));
    unusual = _mm_or_si128(unusual, _mm_or_si128(subnormal, _mm_cmpeq_epi32(exponent, exponentBits)));
    negativeRow = _mm_and_si128(negativeRow, column[c]);
  }
  if (_mm_movemask_epi8(unusual) != 0) return false;
  for (int c = 0; c < 4; ++c) {
    const __m128i bits = _mm_or_si128(_mm_and_si128(isZero[c], negativeRow), _mm_andnot_si128(isZero[c], column[c]));
    _mm_storeu_ps(&out[c][0], _mm_castsi128_ps(bits));
  }
  return true;
}
#else
bool TimesIdentity(const Mat4& a, Mat4& out) {
  // On the bits (column-major: entry (c, r) is at c * 4 + r).
  uint32_t in[16];
  std::memcpy(in, &a, sizeof in);
  uint32_t unusual = 0;
  for (const uint32_t bits : in) {
    const uint32_t exponent = bits & 0x7f800000u, magnitude = bits & 0x7fffffffu;
    unusual |= static_cast<uint32_t>(exponent == 0x7f800000u) | static_cast<uint32_t>(exponent == 0 && magnitude != 0);
  }
  if (unusual) return false;
  uint32_t negativeRow[4];
  for (int r = 0; r < 4; ++r) negativeRow[r] = in[r] & in[4 + r] & in[8 + r] & in[12 + r] & 0x80000000u;
  uint32_t result[16];
  for (int i = 0; i < 16; ++i) result[i] = (in[i] & 0x7fffffffu) == 0 ? negativeRow[i % 4] : in[i];
  std::memcpy(static_cast<void*>(&out), result, sizeof result);
  return true;
}
#endif

// `p * (1, +0, +0, +0)`, bit for bit as glm's product: each component of that
// product is p's own one (times 1) and three products of p's other components
// with +0, added or taken away in glm's order. Those are zeros with the signs of
// p's components, so a non-zero component comes out as it is and a zero one is
// -0 only when every addend is -0 (w: p.w - 0x - 0y - 0z, x: 0w + p.x + 0y - 0z,
// y: 0w + p.y + 0z - 0x, z: 0w + p.z + 0x - 0y). Not finite or subnormal: no.
bool TimesIdentity(const Quat& p, Quat& out) {
  for (const float v : {p.x, p.y, p.z, p.w})
    if (v != 0.0f && !std::isnormal(v)) return false;
  const bool w = std::signbit(p.w), x = std::signbit(p.x), y = std::signbit(p.y), z = std::signbit(p.z);
  auto orZero = [](float v, bool negative) { return v != 0.0f ? v : (negative ? -0.0f : 0.0f); };
  out.w = orZero(p.w, w && !x && !y && !z);
  out.x = orZero(p.x, w && x && y && !z);
  out.y = orZero(p.y, w && y && z && !x);
  out.z = orZero(p.z, w && z && x && !y);
  return true;
}

bool SameBits(float v, float expected) { return std::bit_cast<uint32_t>(v) == std::bit_cast<uint32_t>(expected); }

bool IsIdentityRotation(const Quat& q) {
  return SameBits(q.w, 1.0f) && SameBits(q.x, 0.0f) && SameBits(q.y, 0.0f) && SameBits(q.z, 0.0f);
}

}  // namespace

bool Transform::IsIdentityLocal() const {
  // Bit for bit: -0 or a denormal must take the general path.
  const Vec3& p = _localPosition;
  const Vec3& s = _localScale;
  return SameBits(p.x, 0.0f) && SameBits(p.y, 0.0f) && SameBits(p.z, 0.0f) && IsIdentityRotation(_localRotation) &&
         SameBits(s.x, 1.0f) && SameBits(s.y, 1.0f) && SameBits(s.z, 1.0f);
}

const Mat4& Transform::WorldMatrix() const {
  if (_matrixStale) {
    Transform* parent = Parent();
    if (!parent)
      _localToWorld = LocalMatrix();
    else if (!IsIdentityLocal() || !TimesIdentity(parent->WorldMatrix(), _localToWorld))
      _localToWorld = parent->WorldMatrix() * LocalMatrix();
    _matrixStale = false;
  }
  return _localToWorld;
}

const Mat4& Transform::InverseWorldMatrix() const {
  if (_inverseStale) {
    _worldToLocal = glm::inverse(WorldMatrix());
    _inverseStale = false;
  }
  return _worldToLocal;
}

Mat4 Transform::LocalToWorldMatrix() const { return WorldMatrix(); }
Mat4 Transform::WorldToLocalMatrix() const { return InverseWorldMatrix(); }

Vec3 Transform::Position() const {
  Transform* parent = Parent();
  return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 p) {
  Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quat Transform::Rotation() const {
  if (_rotationStale) {
    Transform* parent = Parent();
    if (!parent)
      _rotation = _localRotation;
    else if (!IsIdentityRotation(_localRotation) || !TimesIdentity(parent->Rotation(), _rotation))
      _rotation = parent->Rotation() * _localRotation;
    _rotationStale = false;
  }
  return _rotation;
}

void Transform::SetRotation(Quat q) {
  Transform* parent = Parent();
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  // Writing the local position first would change nothing the parent's pose reads.
  Transform* parent = Parent();
  if (!parent) return SetLocalPositionAndRotation(p, q);
  SetLocalPositionAndRotation(parent->InverseTransformPoint(p), glm::inverse(parent->Rotation()) * q);
}

Vec3 Transform::EulerAngles() const { return Rotation::ToEuler(Rotation()); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(Rotation::Euler(degrees)); }

Vec3 Transform::LossyScale() const {
  Transform* parent = Parent();
  return parent ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetForward(Vec3 forward) { SetRotation(Rotation::LookRotation(forward, Vec3(0, 1, 0))); }

Vec3 Transform::TransformPoint(Vec3 p) const { return Vec3(WorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(Vec3 p) const { return Vec3(InverseWorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::TransformDirection(Vec3 d) const { return Rotation() * d; }
Vec3 Transform::InverseTransformDirection(Vec3 d) const { return glm::inverse(Rotation()) * d; }
Vec3 Transform::TransformVector(Vec3 v) const { return Vec3(WorldMatrix() * Vec4(v, 0.0f)); }
Vec3 Transform::InverseTransformVector(Vec3 v) const { return Vec3(InverseWorldMatrix() * Vec4(v, 0.0f)); }

void Transform::Translate(Vec3 delta, Space relativeTo) {
  if (relativeTo == Space::Self) delta = TransformDirection(delta);
  SetPosition(Position() + delta);
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
  Quat r = Rotation::Euler(eulerDegrees);
  if (relativeTo == Space::Self)
    SetLocalRotation(_localRotation * r);
  else
    SetRotation(r * Rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = Rotation::AngleAxis(degrees, axis);
  SetPosition(point + r * (Position() - point));
  SetRotation(r * Rotation());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 dir = worldPoint - Position();
  if (Vec::SqrMagnitude(dir) < 1e-12f) return;
  SetRotation(Rotation::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const { return GetGameObject().ChildCount(); }

Transform* Transform::GetChild(size_t index) const {
  GameObject* c = GetGameObject().Child(index);
  return c ? &c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* g = GetGameObject().Find(path);
  return g ? &g->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() { return GetGameObject().Root().GetTransform(); }

}  // namespace engine
