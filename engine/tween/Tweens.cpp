/*
 * Builds tweens: a factory takes a record from the current TweenManager, fills in its target, end
 * value and options, and returns a Tween or Sequence around it. Make is the common step, reached
 * through MakeOnTransform when a Transform is the target. With no manager running the record is
 * null, so factories test it before writing to it and still return a handle, built on null.
 * Nothing is animated here; the record only describes the motion. Kill and PlayingTweens pass
 * straight to the same manager.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine::Tweens {
namespace {

using detail::TweenKind;
using detail::TweenRecord;

// Returns null when no manager is running, so callers must check before they write. The order of
// the std::max arguments matters: a negative duration becomes 0, and so does NaN, because the
// comparison with it fails and the first argument is kept.
TweenRecord* Make(TweenKind kind, float duration) {
  TweenManager* manager = TweenManager::Current();
  if (!manager) {
    Log::Error("No tween manager is running; the tween is ignored");
    return nullptr;
  }
  TweenRecord& r = manager->Acquire(kind);
  r.duration = std::max(0.0f, duration);
  return &r;
}

// Records the transform by instance id as well as by address, since an address alone can come
// round again for another object once this one is destroyed.
TweenRecord* MakeOnTransform(TweenKind kind, Transform& transform, float duration) {
  TweenRecord* r = Make(kind, duration);
  if (!r) return nullptr;
  r->transform = &transform;
  r->targetId = transform.GetInstanceID();
  r->targetKey = &transform;
  return r;
}

// Tween kinds share one four-component endValue, so a Vec3 is padded with w = 0; the float and int
// kinds fill in x alone.
Vec4 Wide(Vec3 v) { return Vec4(v.x, v.y, v.z, 0.0f); }

/// A unit vector at most `spread` degrees away from `around`.
Vec3 Scatter(Vec3 around, float spread) {
  // The cross product gives an axis perpendicular to `around`, so turning by an angle moves the
  // vector by that full angle; a slanted axis would move it less.
  Vec3 axis = Vec::Cross(around, Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)));
  // The product vanishes when the random vector is zero or parallel to `around`. Up is tried next,
  // and Right covers an `around` that is itself vertical.
  if (Vec::SqrMagnitude(axis) < 1e-8f) axis = Vec::Cross(around, Vector3::Up);
  if (Vec::SqrMagnitude(axis) < 1e-8f) axis = Vector3::Right;
  return Vec::Normalized(Rotation::AngleAxis(Random::Range(-spread, spread), Vec::Normalized(axis)) * around);
}

}  // namespace

Sequence NewSequence() { return Sequence(Make(TweenKind::Sequence, 0.0f)); }

Tween LocalMove(Transform& transform, Vec3 end, float duration, bool snapping) {
  TweenRecord* r = MakeOnTransform(TweenKind::LocalMove, transform, duration);
  if (r) {
    r->endValue = Wide(end);
    r->snapping = snapping;
  }
  return Tween(r);
}

Tween Move(Transform& transform, Vec3 end, float duration, bool snapping) {
  TweenRecord* r = MakeOnTransform(TweenKind::Move, transform, duration);
  if (r) {
    r->endValue = Wide(end);
    r->snapping = snapping;
  }
  return Tween(r);
}

Tween Scale(Transform& transform, Vec3 end, float duration) {
  TweenRecord* r = MakeOnTransform(TweenKind::LocalScale, transform, duration);
  if (r) r->endValue = Wide(end);
  return Tween(r);
}

Tween Scale(Transform& transform, float end, float duration) { return Scale(transform, Vec3(end), duration); }

Tween LocalJump(Transform& transform, Vec3 end, float height, int jumps, float duration, bool snapping) {
  TweenRecord* r = MakeOnTransform(TweenKind::LocalJump, transform, duration);
  if (r) {
    r->endValue = Wide(end);
    r->jumpHeight = height;
    // Zero or negative counts become one hop, here and in the two jumps below.
    r->jumpCount = std::max(1, jumps);
    r->snapping = snapping;
  }
  return Tween(r);
}

Tween Jump(Transform& transform, Vec3 end, float height, int jumps, float duration, bool snapping) {
  TweenRecord* r = MakeOnTransform(TweenKind::Jump, transform, duration);
  if (r) {
    r->endValue = Wide(end);
    r->jumpHeight = height;
    r->jumpCount = std::max(1, jumps);
    r->snapping = snapping;
  }
  return Tween(r);
}

// Uses the same Jump kind as the transform version, but fills in the accessors and leaves the
// transform and target fields alone.
Tween JumpTo(Delegate<Vec3()> getter, Delegate<void(Vec3)> setter, Vec3 end, float height, int jumps,
             float duration, bool snapping) {
  TweenRecord* r = Make(TweenKind::Jump, duration);
  if (r) {
    r->getVec3 = std::move(getter);
    r->setVec3 = std::move(setter);
    r->endValue = Wide(end);
    r->jumpHeight = height;
    r->jumpCount = std::max(1, jumps);
    r->snapping = snapping;
  }
  return Tween(r);
}

// Works out the whole path now, as a list of offsets from the resting position, each pointing
// roughly opposite to the one before.
Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
  TweenRecord* r = MakeOnTransform(TweenKind::Shake, transform, duration);
  if (!r) return Tween(r);
  r->snapping = snapping;
  // The fade is already in the points, so an ease would distort their even timing.
  r->ease = Ease::Linear;
  // 10 changes per second over 0.5 s give 5 points. The minimum of 2 leaves one real offset before
  // the closing zero, even for a zero duration or vibrato.
  const int points = std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 0)) * duration));
  // At 0 the offsets swing along a single line; at 180 the next direction can fall anywhere.
  const float spread = Mathf::Clamp(randomness, 0.0f, 180.0f);
  Vec3 direction = Vec::Normalized(Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)));
  // A unit vector has squared length 1, so a result under 0.5 is not one and is replaced by Up.
  if (Vec::SqrMagnitude(direction) < 0.5f) direction = Vector3::Up;
  r->shakePoints.reserve(static_cast<size_t>(points));
  for (int i = 0; i < points - 1; ++i) {
    // With 5 points the four offsets are scaled by 1, 0.8, 0.6 and 0.4, and the closing zero
    // finishes the fade.
    const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(points) : 1.0f;
    r->shakePoints.push_back(direction * (strength * fade));
    direction = Scatter(-direction, spread);  // mostly back the other way: a vibration
  }
  r->shakePoints.push_back(Vec3(0.0f));  // ends where it started
  return Tween(r);
}

// The getter is stored, not called, so the starting value is not read here.
Tween To(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration) {
  TweenRecord* r = Make(TweenKind::FloatValue, duration);
  if (r) {
    r->getFloat = std::move(getter);
    r->setFloat = std::move(setter);
    r->endValue.x = end;
  }
  return Tween(r);
}

Tween To(Delegate<Vec3()> getter, Delegate<void(Vec3)> setter, Vec3 end, float duration) {
  TweenRecord* r = Make(TweenKind::Vec3Value, duration);
  if (r) {
    r->getVec3 = std::move(getter);
    r->setVec3 = std::move(setter);
    r->endValue = Wide(end);
  }
  return Tween(r);
}

Tween Color(Delegate<Vec4()> getter, Delegate<void(Vec4)> setter, Vec4 end, float duration) {
  TweenRecord* r = Make(TweenKind::ColorValue, duration);
  if (r) {
    r->getColor = std::move(getter);
    r->setColor = std::move(setter);
    r->endValue = end;
  }
  return Tween(r);
}

// Shares its kind with the float To, but supplies startValue itself and sets no getter.
Tween Value(float from, float to, float duration, Delegate<void(float)> onValue) {
  TweenRecord* r = Make(TweenKind::FloatValue, duration);
  if (r) {
    r->setFloat = std::move(onValue);
    r->startValue.x = from;
    r->endValue.x = to;
  }
  return Tween(r);
}

Tween Value(int from, int to, float duration, Delegate<void(int)> onValue) {
  TweenRecord* r = Make(TweenKind::IntValue, duration);
  if (r) {
    r->setInt = std::move(onValue);
    // The ends are held as floats, which represent whole numbers exactly up to 16,777,216.
    r->startValue.x = static_cast<float>(from);
    r->endValue.x = static_cast<float>(to);
  }
  return Tween(r);
}

int Kill(std::string_view id, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->Kill(id, complete) : 0;
}

int Kill(const Object* target, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->KillTarget(target, complete) : 0;
}

// Entries already in `out` are kept; without a manager nothing is added.
void PlayingTweens(std::vector<Tween>& out) {
  if (TweenManager* m = TweenManager::Current()) m->PlayingTweens(out);
}

}  // namespace engine::Tweens
