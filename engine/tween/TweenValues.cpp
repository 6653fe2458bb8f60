// What each kind of tweener reads at its start and writes as it plays.
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/tween/TweenPlayback.h"

namespace engine::detail {
namespace {

Vec3 Xyz(const Vec4& v) { return Vec3(v.x, v.y, v.z); }
Vec4 Wide(const Vec3& v) { return Vec4(v.x, v.y, v.z, 0.0f); }

Vec3 Snap(Vec3 v, bool snapping) {
  return snapping ? Vec3(std::round(v.x), std::round(v.y), std::round(v.z)) : v;
}

/// Height of the arc above the straight path, 0..1, for linear progress u: each
/// jump is a parabola in time, as a thrown body would fly.
float JumpArc(float u, int jumps) {
  const float w = u * static_cast<float>(jumps < 1 ? 1 : jumps);
  const float f = w - std::floor(w);
  return u >= 1.0f ? 0.0f : 4.0f * f * (1.0f - f);
}

/// Offset of a shake at linear progress u: straight lines between its points,
/// starting and ending at no offset.
Vec3 ShakeOffset(const TweenRecord& r, float u) {
  const size_t n = r.shakePoints.size();
  if (n == 0 || u >= 1.0f) return Vec3(0.0f);
  const float w = u * static_cast<float>(n);
  const size_t segment = static_cast<size_t>(w);
  const Vec3 from = segment == 0 ? Vec3(0.0f) : r.shakePoints[segment - 1];
  const Vec3 to = r.shakePoints[segment < n ? segment : n - 1];
  return from + (to - from) * (w - static_cast<float>(segment));
}

bool TargetGone(const TweenRecord& r) { return r.targetId != 0 && !Object::IsAlive(r.targetId); }

}  // namespace

void CaptureStart(TweenRecord& r) {
  if (TargetGone(r)) return;
  switch (r.kind) {
    case TweenKind::LocalMove:
    case TweenKind::LocalJump:
    case TweenKind::Shake: r.startValue = Wide(r.transform->LocalPosition()); break;
    case TweenKind::Move: r.startValue = Wide(r.transform->Position()); break;
    case TweenKind::Jump: r.startValue = Wide(r.transform ? r.transform->Position() : r.getVec3()); break;
    case TweenKind::LocalScale: r.startValue = Wide(r.transform->LocalScale()); break;
    case TweenKind::Vec3Value: r.startValue = Wide(r.getVec3()); break;
    case TweenKind::FloatValue:
      if (r.getFloat) r.startValue.x = r.getFloat();
      break;
    case TweenKind::ColorValue: r.startValue = r.getColor(); break;
    case TweenKind::IntValue:
    case TweenKind::Sequence: break;  // values given when made / nothing to read
  }
}

void ApplyValue(TweenRecord& r, float u) {
  if (TargetGone(r)) return;
  const float e = Easing::Evaluate(r.ease, u);
  const Vec4 blend = r.startValue + (r.endValue - r.startValue) * e;
  switch (r.kind) {
    case TweenKind::LocalMove: r.transform->SetLocalPosition(Snap(Xyz(blend), r.snapping)); break;
    case TweenKind::Move: r.transform->SetPosition(Snap(Xyz(blend), r.snapping)); break;
    case TweenKind::LocalScale: r.transform->SetLocalScale(Xyz(blend)); break;
    case TweenKind::Vec3Value: r.setVec3(Snap(Xyz(blend), r.snapping)); break;
    case TweenKind::LocalJump:
    case TweenKind::Jump: {
      Vec3 p = Xyz(blend);
      p.y += r.jumpHeight * JumpArc(u, r.jumpCount);
      p = Snap(p, r.snapping);
      if (r.kind == TweenKind::LocalJump) {
        r.transform->SetLocalPosition(p);
      } else if (r.transform) {
        r.transform->SetPosition(p);
      } else {
        r.setVec3(p);
      }
      break;
    }
    case TweenKind::Shake:
      r.transform->SetLocalPosition(Snap(Xyz(r.startValue) + ShakeOffset(r, u), r.snapping));
      break;
    case TweenKind::FloatValue: r.setFloat(blend.x); break;
    case TweenKind::IntValue: r.setInt(static_cast<int>(std::trunc(blend.x))); break;
    case TweenKind::ColorValue: r.setColor(blend); break;
    case TweenKind::Sequence: break;
  }
}

}  // namespace engine::detail
