#pragma once
// Closed-form sweeps of a sphere against the convex shapes Bullet rounds by a
// margin. Bullet's box is its core box grown by the margin (rounded edges and
// corners), its sphere a point grown by the radius and its capsule a segment
// grown by the radius; all three are a "rounded box": a core box (half extents
// >= 0 per axis, zero for a point or a segment) grown by a radius. A sphere of
// radius r touches such a shape exactly when its centre touches the core grown
// by (radius + r), so a sweep is one ray against a rounded box.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

namespace engine::detail {

/// A shape as a core box grown by a radius, in the shape's own frame. Like
/// HexPrism, left unset until filled, so that the queries' arrays of candidate
/// parts cost nothing to make.
struct RoundedBox {
  btVector3 half;   // core half extents, each >= 0
  btScalar radius;  // how much the core is grown
};

/// The rounded box Bullet tests for `shape` (box, sphere or capsule); false for
/// any other shape.
bool RoundedBoxOf(const btCollisionShape& shape, RoundedBox& out);

enum class SweepOutcome : unsigned char {
  Misses,          // no touch within the sweep
  Touches,         // the first touch is at `t` in (0, 1]
  StartsTouching,  // touching or overlapping at the start
};

/// A ray `from + t * delta` (t in [0, 1], the box's frame) against the core of
/// `box` grown by `grow` (box.radius is ignored): the first t at which the ray
/// point lies within `grow` of the core.
SweepOutcome RayRoundedBox(const btVector3& from, const btVector3& delta, const btVector3& half, btScalar grow,
                           btScalar& t);

/// A prism standing on a convex hexagon: corners in the xz plane (y = 0), in
/// order around the origin, which lies inside; the prism spans y in
/// [-halfHeight, halfHeight]. Not grown: a triangle mesh has no margin.
struct HexPrism {
  btVector3 corner[6];
  btVector3 side[6];  // outward unit normal of the side from corner i to i + 1 (see SetSides)
  btScalar halfHeight;

  /// Works out `side` from `corner`.
  void SetSides();
};

/// As RayRoundedBox, against `prism` grown by `grow`.
SweepOutcome RayHexPrism(const btVector3& from, const btVector3& delta, const HexPrism& prism, btScalar grow,
                         btScalar& t);

/// The nearest point of `prism` to `p`.
btVector3 PrismNearest(const btVector3& p, const HexPrism& prism);

/// Squared distance from `p` to the core box of half extents `half`.
btScalar CoreDistance2(const btVector3& p, const btVector3& half);

/// The nearest point of the core box to `p`.
btVector3 CoreNearest(const btVector3& p, const btVector3& half);

}  // namespace engine::detail
