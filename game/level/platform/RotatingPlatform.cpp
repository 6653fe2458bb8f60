/*
 * Turns its object every frame and reports the displacement, not a speed per second, which that
 * turn gives a point.
 */
#include "game/level/platform/RotatingPlatform.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"

namespace Kelvash::Level {

engine::Vec3 RotatingPlatform::GetPointVelocity(engine::Vec3 point) {
  const engine::Vec3 r = point - GetTransform().Position();
  const engine::Quat q = engine::Rotation::Euler(angularVelocity * engine::Time::DeltaTime());
  // For a half turn about Y, r = (2, 0, 0) becomes (-2, 0, 0), a carry of (-4, 0, 0).
  return q * r - r;
}

void RotatingPlatform::Update() { GetTransform().Rotate(angularVelocity * engine::Time::DeltaTime(), engine::Space::Self); }

}  // namespace Kelvash::Level
