#include "engine/physics/detail/SphereSweep.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// The first t in [0, 1] at which `from + t * delta` comes within `grow` of `centre`;
// the start is known to be farther away.
bool RaySphere(const btVector3& from, const btVector3& delta, const btVector3& centre, btScalar grow, btScalar& t) {
  const btScalar dd = delta.length2();
  if (!(dd > 0)) return false;
  const btVector3 oc = from - centre;
  const btScalar b = delta.dot(oc);
  const btScalar disc = b * b - dd * (oc.length2() - grow * grow);
  if (disc < 0) return false;
  const btScalar root = (-b - std::sqrt(disc)) / dd;
  if (!(root >= 0 && root <= 1)) return false;
  t = root;
  return true;
}

// The same against the segment a-b grown by `grow` (a capsule); a zero-length
// segment is a sphere.
bool RayCapsule(const btVector3& from, const btVector3& delta, const btVector3& a, const btVector3& b, btScalar grow,
                btScalar& t) {
  bool hit = false;
  btScalar best = 2;
  const btVector3 ab = b - a;
  const btScalar abab = ab.length2();
  if (abab > 0) {
    // The side: the ray with the segment's direction projected out, against a circle.
    const btVector3 ao = from - a;
    const btVector3 dPerp = delta - ab * (delta.dot(ab) / abab);
    const btVector3 oPerp = ao - ab * (ao.dot(ab) / abab);
    const btScalar qa = dPerp.length2();
    if (qa > 0) {
      const btScalar qb = dPerp.dot(oPerp);
      const btScalar disc = qb * qb - qa * (oPerp.length2() - grow * grow);
      if (disc >= 0) {
        const btScalar root = (-qb - std::sqrt(disc)) / qa;
        const btScalar along = (ao + delta * root).dot(ab) / abab;
        if (root >= 0 && root <= 1 && along >= 0 && along <= 1) {
          best = root;
          hit = true;
        }
      }
    }
  }
  btScalar end;
  if (RaySphere(from, delta, a, grow, end) && end < best) best = end, hit = true;
  if (abab > 0 && RaySphere(from, delta, b, grow, end) && end < best) best = end, hit = true;
  if (hit) t = best;
  return hit;
}

// Whether the xz projection of `p` lies inside the prism's hexagon.
bool InsideHexagon(const btVector3& p, const HexPrism& prism) {
  for (int i = 0; i < 6; ++i)
    if (prism.side[i].dot(p - prism.corner[i]) > 0) return false;
  return true;
}

}  // namespace

void HexPrism::SetSides() {
  for (int i = 0; i < 6; ++i) {
    const btVector3& a = corner[i];
    const btVector3& b = corner[(i + 1) % 6];
    btVector3 n(b.z() - a.z(), 0, a.x() - b.x());
    n.normalize();
    side[i] = n.dot(a) < 0 ? -n : n;  // the origin lies inside
  }
}

btVector3 PrismNearest(const btVector3& p, const HexPrism& prism) {
  const btScalar y = std::clamp(p.y(), -prism.halfHeight, prism.halfHeight);
  const btVector3 flat(p.x(), 0, p.z());
  if (InsideHexagon(flat, prism)) return btVector3(p.x(), y, p.z());
  btVector3 best = prism.corner[0];
  btScalar bestD2 = BT_LARGE_FLOAT;
  for (int i = 0; i < 6; ++i) {
    const btVector3& a = prism.corner[i];
    const btVector3 ab = prism.corner[(i + 1) % 6] - a;
    const btScalar s = std::clamp((flat - a).dot(ab) / ab.length2(), btScalar(0), btScalar(1));
    const btVector3 q = a + ab * s;
    if (const btScalar d2 = (flat - q).length2(); d2 < bestD2) bestD2 = d2, best = q;
  }
  return btVector3(best.x(), y, best.z());
}

SweepOutcome RayHexPrism(const btVector3& from, const btVector3& delta, const HexPrism& prism, btScalar grow,
                         btScalar& t) {
  t = 0;
  if ((from - PrismNearest(from, prism)).length2() <= grow * grow) return SweepOutcome::StartsTouching;
  // The grown prism is the union of its faces pushed out by `grow` and capsules
  // round its edges: the first touch is the earliest entry into any of them. It
  // lies inside every face plane pushed out by `grow`, so a ray meeting one of
  // those planes within its face enters there, and no edge needs a test.
  const btScalar h = prism.halfHeight;
  btScalar at;
  for (const btScalar side : {btScalar(1), btScalar(-1)}) {  // top and bottom
    if (!(delta.y() * side < 0)) continue;
    at = (side * (h + grow) - from.y()) / delta.y();
    if (at >= 0 && at <= 1 && InsideHexagon(from + delta * at, prism)) return t = at, SweepOutcome::Touches;
  }
  btScalar reach = 0;  // how far out from the axis the grown prism reaches
  for (int i = 0; i < 6; ++i) {
    const btVector3& a = prism.corner[i];
    const btVector3& n = prism.side[i];
    reach = std::max(reach, a.length());
    const btScalar towards = n.dot(delta);
    if (!(towards < 0)) continue;
    at = (n.dot(a) + grow - n.dot(from)) / towards;
    const btVector3 q = from + delta * at;
    const btVector3 ab = prism.corner[(i + 1) % 6] - a;
    const btScalar along = btVector3(q.x() - a.x(), 0, q.z() - a.z()).dot(ab) / ab.length2();
    if (at >= 0 && at <= 1 && std::abs(q.y()) <= h && along >= 0 && along <= 1) return t = at, SweepOutcome::Touches;
  }
  // The edges, unless the ray stays clear of the prism's bounding box grown by `grow`.
  const btVector3 extent(reach + grow, h + grow, reach + grow);
  btScalar enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    if (delta[i] == 0) {
      if (std::abs(from[i]) > extent[i]) return SweepOutcome::Misses;
      continue;
    }
    btScalar t1 = (-extent[i] - from[i]) / delta[i], t2 = (extent[i] - from[i]) / delta[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return SweepOutcome::Misses;
  }
  bool hit = false;
  btScalar best = 2;
  for (int i = 0; i < 6; ++i) {
    const btVector3& a = prism.corner[i];
    const btVector3& b = prism.corner[(i + 1) % 6];
    const btVector3 up(0, h, 0);
    if (RayCapsule(from, delta, a - up, a + up, grow, at) && at < best) best = at, hit = true;
    if (RayCapsule(from, delta, a + up, b + up, grow, at) && at < best) best = at, hit = true;
    if (RayCapsule(from, delta, a - up, b - up, grow, at) && at < best) best = at, hit = true;
  }
  if (!hit) return SweepOutcome::Misses;
  t = best;
  return SweepOutcome::Touches;
}

btScalar CoreDistance2(const btVector3& p, const btVector3& half) {
  btScalar d2 = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar out = std::abs(p[i]) - half[i];
    if (out > 0) d2 += out * out;
  }
  return d2;
}

btVector3 CoreNearest(const btVector3& p, const btVector3& half) {
  return btVector3(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                   std::clamp(p.z(), -half.z(), half.z()));
}

bool RoundedBoxOf(const btCollisionShape& shape, RoundedBox& out) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      out.half = box.getHalfExtentsWithoutMargin();
      out.radius = box.getMargin();
      return true;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      out.half.setZero();
      out.radius = static_cast<const btSphereShape&>(shape).getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      // Bullet's capsule is its segment grown by the margin, which is the radius
      // unless someone changed it.
      if (capsule.getMargin() != capsule.getRadius()) return false;
      out.half.setZero();
      out.half[capsule.getUpAxis()] = capsule.getHalfHeight();
      out.radius = capsule.getRadius();
      return true;
    }
    default:
      return false;
  }
}

SweepOutcome RayRoundedBox(const btVector3& from, const btVector3& delta, const btVector3& half, btScalar grow,
                           btScalar& t) {
  t = 0;
  if (CoreDistance2(from, half) <= grow * grow) return SweepOutcome::StartsTouching;
  // The rounded box lies inside the core box grown by `grow` on every side: enter
  // that first, then see which part of the rounded box the entry point faces.
  btScalar enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    const btScalar lo = -half[i] - grow, hi = half[i] + grow;
    if (delta[i] == 0) {
      if (from[i] < lo || from[i] > hi) return SweepOutcome::Misses;
      continue;
    }
    btScalar t1 = (lo - from[i]) / delta[i], t2 = (hi - from[i]) / delta[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return SweepOutcome::Misses;
  }
  const btVector3 p = from + delta * enter;
  int outside = 0;
  btVector3 corner;
  for (int i = 0; i < 3; ++i) {
    corner[i] = p[i] < 0 ? -half[i] : half[i];
    if (std::abs(p[i]) > half[i]) outside |= 1 << i;
  }
  const int count = (outside & 1) + ((outside >> 1) & 1) + ((outside >> 2) & 1);
  if (count <= 1) {
    // Facing a flat side: the grown box and the rounded box agree there.
    t = enter;
    return enter > 0 ? SweepOutcome::Touches : SweepOutcome::StartsTouching;
  }
  if (count == 2) {
    // Facing an edge: the touch, if any, is on that edge's capsule.
    const int along = (~outside) & 7;
    const int axis = along == 1 ? 0 : along == 2 ? 1 : 2;
    btVector3 a = corner, b = corner;
    a[axis] = -half[axis];
    b[axis] = half[axis];
    return RayCapsule(from, delta, a, b, grow, t) ? SweepOutcome::Touches : SweepOutcome::Misses;
  }
  // Facing a corner: the touch, if any, is on one of the three edges meeting there.
  bool hit = false;
  btScalar best = 2;
  for (int axis = 0; axis < 3; ++axis) {
    btVector3 other = corner;
    other[axis] = -corner[axis];
    btScalar edge;
    if (RayCapsule(from, delta, corner, other, grow, edge) && edge < best) best = edge, hit = true;
  }
  if (!hit) return SweepOutcome::Misses;
  t = best;
  return SweepOutcome::Touches;
}

}  // namespace engine::detail
