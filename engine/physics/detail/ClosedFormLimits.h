#pragma once
// Where the closed-form ray and sphere cast trust their own answer and where
// they leave a query to Bullet. Shared by both, so that they draw the line at the
// same place.
#include <LinearMath/btScalar.h>

#include "engine/math/Math.h"

namespace engine::detail {

// Room for GJK's and float rounding at arena sizes (units), far above both.
inline constexpr btScalar kSlack = btScalar(2e-4);
// A part met more glancingly than this (cosine between the cast and the surface
// normal) is left to Bullet: its iterations may run out before the touch, and its
// ray drops hits whose normal barely faces it.
inline constexpr btScalar kSquareEnough = btScalar(0.2);
// Fractions this close to the start or the end are left to Bullet: it drops hits
// at the start and misses past the end.
inline constexpr btScalar kEdgeOfCast = btScalar(1e-4);
// Casts longer than this, or starting farther out (units), are left to Bullet:
// float rounding there approaches kSlack.
inline constexpr float kLongestCast = 64.0f;
inline constexpr float kFarthestStart = 256.0f;

/// Whether a cast of `length` from `origin` is short and near enough for closed form.
inline bool WithinClosedFormRange(Vec3 origin, float length) {
  return length <= kLongestCast && glm::all(glm::lessThanEqual(glm::abs(origin), Vec3(kFarthestStart)));
}

}  // namespace engine::detail
