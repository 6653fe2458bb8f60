// Sphere casts with SphereCast's answers (hit or not, and which collider) at a
// fraction of its cost. Bullet sweeps every broadphase candidate with an
// iterative convex cast (GJK steps of conservative advancement); here each
// candidate part is first solved in closed form twice, with the sphere grown and
// shrunk by more than Bullet's tolerance, which brackets the fraction Bullet
// would find. When one part's bracket lies wholly before every other part's,
// that part is Bullet's answer and its exact touch is reported; otherwise Bullet
// sweeps the parts still in doubt, exactly as SphereCast does. Solved here: boxes,
// spheres, capsules and hex tiles; other shapes get a lower bound from their
// bounding box and are left to Bullet when they may be nearest.
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <algorithm>
#include <array>

#include "engine/physics/HexPrismCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ClosedFormLimits.h"
#include "engine/physics/detail/QueryCallbacks.h"
#include "engine/physics/detail/SphereSweep.h"

namespace engine::detail {

namespace {

// Bullet's sweep ends once GJK finds the shapes this close (units), so its hit
// lies up to this far before the exact touch.
constexpr btScalar kBulletTouch = btScalar(0.001);
// Parts a cast weighs at most; a cast with more is left to Bullet whole.
constexpr int kMaxParts = 48;

// A part's shape as solved here, in its own frame: a rounded box (Bullet's box,
// sphere and capsule) or a hex tile's prism.
struct Solid {
  bool isPrism;
  RoundedBox box;
  HexPrism prism;

  btScalar Rounding() const { return isPrism ? btScalar(0) : box.radius; }
  btVector3 Nearest(const btVector3& p) const { return isPrism ? PrismNearest(p, prism) : CoreNearest(p, box.half); }
  /// The first touch of the ray with the solid's core grown by `grow` in all.
  SweepOutcome Ray(const btVector3& from, const btVector3& delta, btScalar grow, btScalar& t) const {
    return isPrism ? RayHexPrism(from, delta, prism, grow, t) : RayRoundedBox(from, delta, box.half, grow, t);
  }
};

// The solid Bullet tests for `shape` of collider `s`; false for shapes not solved here.
bool SolidOf(const ColliderState& s, const btCollisionShape& shape, Solid& out) {
  out.isPrism = false;
  if (RoundedBoxOf(shape, out.box)) return true;
  // A hex tile is a triangle mesh, but Bullet's sweep against its triangles finds
  // the first touch of the closed prism they bound.
  if (shape.getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE || s.mesh != HexPrismCollider::PrismMesh() ||
      shape.getMargin() != 0)
    return false;
  const btVector3 scale = shape.getLocalScaling();
  const std::vector<Vec3>& vertices = s.mesh->vertices;  // corners 0..5 on top
  for (int i = 0; i < 6; ++i) out.prism.corner[i] = btVector3(vertices[i].x * scale.x(), 0, vertices[i].z * scale.z());
  out.prism.halfHeight = std::abs(vertices[0].y * scale.y());
  out.prism.SetSides();
  out.isPrism = true;
  return true;
}

struct Part {
  const btCollisionObject* object;
  ColliderState* state;
  btTransform pose;   // the shape's world pose
  Solid shape;        // valid when `solvable`
  bool solvable;      // a shape solved in closed form
  bool sure;          // Bullet certainly reports a hit, in [earliest, latest]
  btScalar earliest;  // Bullet's fraction, if it hits at all, is no smaller
  btScalar latest;
};

// Collects the candidates Bullet's own sweep would visit, in its order: the same
// broadphase walk with the same ray, asking the same filter.
struct CandidateWalk final : btBroadphaseRayCallback {
  const Filter& filter;
  std::array<const btCollisionObject*, kMaxParts> objects;
  int count = 0;
  bool overflow = false;

  CandidateWalk(const Filter& f, const btVector3& from, const btVector3& to) : filter(f) {
    AimBroadphaseRay(*this, from, to);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.Object(o)) return true;
    if (count == kMaxParts) {
      overflow = true;
      return true;
    }
    objects[static_cast<size_t>(count++)] = o;
    return true;
  }
};

class Cast {
 public:
  Cast(const Filter& filter, const btVector3& from, const btVector3& to, btScalar radius)
      : _filter(filter), _from(from), _delta(to - from), _radius(radius) {}

  /// Weighs every part of `o`; false when there are too many parts.
  bool Add(const btCollisionObject* o) {
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& pose = o->getWorldTransform();
    if (!shape->isCompound()) return AddPart(o, -1, *shape, pose);
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      if (!AddPart(o, i, *compound->getChildShape(i), pose * compound->getChildTransform(i))) return false;
    return true;
  }

  /// The part that is certainly Bullet's answer, or null when Bullet must decide;
  /// `nothing` is set when no part can be hit at all.
  const Part* Winner(bool& nothing) const {
    const btScalar bound = SureBound();
    const Part* only = nullptr;
    int contenders = 0;
    for (int i = 0; i < _count; ++i)
      if (_parts[i].earliest <= bound) ++contenders, only = &_parts[i];
    nothing = contenders == 0;
    return contenders == 1 && only->sure ? only : nullptr;
  }

  /// The objects of the parts that may still be Bullet's answer, in Bullet's order.
  template <typename Visit>
  void ForEachContender(Visit visit) const {
    const btScalar bound = SureBound();
    const btCollisionObject* last = nullptr;
    for (int i = 0; i < _count; ++i)
      if (_parts[i].earliest <= bound && _parts[i].object != last) visit(last = _parts[i].object);
  }

  /// The exact touch of `part` (a sure winner); false if rounding says otherwise.
  bool Touch(const Part& part, float length, RaycastHit& hit) const {
    const btVector3 o = part.pose.invXform(_from);
    const btVector3 d = _delta * part.pose.getBasis();
    btScalar t;
    if (part.shape.Ray(o, d, part.shape.Rounding() + _radius, t) != SweepOutcome::Touches) return false;
    const btVector3 centre = o + d * t;
    const btVector3 nearest = part.shape.Nearest(centre);
    btVector3 normal = centre - nearest;
    if (!(normal.length2() > 0)) return false;
    normal.normalize();
    const btVector3 point = part.pose * (nearest + normal * part.shape.Rounding());
    hit = RaycastHit(part.state->collider, ToVec(point), ToVec(part.pose.getBasis() * normal), static_cast<float>(t) * length);
    return true;
  }

 private:
  // Bullet's nearest hit is no later than this fraction (the earliest sure part's latest).
  btScalar SureBound() const {
    btScalar bound = BT_LARGE_FLOAT;
    for (int i = 0; i < _count; ++i)
      if (_parts[i].sure) bound = std::min(bound, _parts[i].latest);
    return bound;
  }

  bool AddPart(const btCollisionObject* o, int child, const btCollisionShape& shape, const btTransform& pose) {
    // A part the filter refuses can never be reported, whatever Bullet finds.
    ColliderState* s = _filter.world.PartFor(o, child);
    if (!s || !s->collider || !_filter.world.QueryAccepts(s, _filter.layerMask, _filter.hitTriggers)) return true;
    if (_count == kMaxParts) return false;
    Part& p = _parts[static_cast<size_t>(_count)];
    p.object = o;
    p.state = s;
    p.pose = pose;
    p.solvable = SolidOf(*s, shape, p.shape);
    p.sure = false;
    if (p.solvable ? Bracket(p) : Bound(p, shape)) ++_count;
    return true;
  }

  // Brackets Bullet's fraction for a solvable part; false when Bullet cannot hit it.
  bool Bracket(Part& p) const {
    const btVector3 o = p.pose.invXform(_from);
    const btVector3 d = _delta * p.pose.getBasis();
    const btScalar grow = p.shape.Rounding() + _radius;
    // Already within Bullet's touch distance of a convex shape at the start: its
    // sweep does not move, and a hit at the start is dropped. A prism's triangles
    // are surfaces, though: the sweep may still meet one on the far side.
    const btScalar within = grow + kBulletTouch - kSlack;
    if (!p.shape.isPrism && (o - p.shape.Nearest(o)).length2() <= within * within) return false;
    btScalar early;
    const SweepOutcome first = p.shape.Ray(o, d, grow + kBulletTouch + kSlack, early);
    if (first == SweepOutcome::Misses) return false;
    p.earliest = first == SweepOutcome::Touches ? early : btScalar(0);
    btScalar late;
    if (first != SweepOutcome::Touches || early <= kEdgeOfCast ||
        p.shape.Ray(o, d, grow - kSlack, late) != SweepOutcome::Touches || late > 1 - kEdgeOfCast)
      return true;
    const btVector3 centre = o + d * late;
    const btVector3 normal = centre - p.shape.Nearest(centre);
    if (-normal.dot(d) < kSquareEnough * normal.length() * d.length()) return true;
    p.sure = true;
    p.latest = late;
    return true;
  }

  // A lower bound for any other shape, from its bounding box; false when the
  // sphere, grown by Bullet's tolerance, never reaches the box.
  bool Bound(Part& p, const btCollisionShape& shape) const {
    btVector3 lo, hi;
    shape.getAabb(p.pose, lo, hi);
    const btVector3 centre = (lo + hi) * btScalar(0.5);
    btScalar early;
    const SweepOutcome first = RayRoundedBox(_from - centre, _delta, (hi - lo) * btScalar(0.5),
                                             _radius + kBulletTouch + kSlack, early);
    if (first == SweepOutcome::Misses) return false;
    p.earliest = first == SweepOutcome::Touches ? early : btScalar(0);
    return true;
  }

  const Filter& _filter;
  btVector3 _from, _delta;
  btScalar _radius;
  std::array<Part, kMaxParts> _parts;
  int _count = 0;
};

}  // namespace

}  // namespace engine::detail

namespace engine {

QueryStatus PhysicsWorld::SphereCastBatchClosedForm(std::span<const SpherecastCommand> commands,
                                                    std::span<RaycastHit> results) {
  const size_t n = std::min(commands.size(), results.size());
  if (n == 0) return QueryStatus::None;
  _impl->Flush();
  for (size_t i = 0; i < n; ++i) {
    const SpherecastCommand& c = commands[i];
    RaycastHit& hit = results[i];
    hit.Clear();
    Vec3 unit;
    float length;
    if (!detail::Prepare(c.direction, c.distance, unit, length) || !(c.radius > 0.0f)) continue;
    const QueryFilter queryFilter{c.layerMask, c.triggers, c.ignoreBody};
    const detail::Filter filter = detail::MakeFilter(*_impl, queryFilter);
    const btTransform from(btQuaternion::getIdentity(), detail::ToBt(c.origin));
    const btTransform to(btQuaternion::getIdentity(), detail::ToBt(c.origin + unit * length));
    btSphereShape sphere(c.radius);

    // The broadphase box of the swept sphere as Bullet's sweep makes it: its
    // "temporal" box of a cast without turning is the sphere's own box at the origin.
    btVector3 boxMin, boxMax;
    sphere.getAabb(btTransform::getIdentity(), boxMin, boxMax);
    detail::CandidateWalk walk(filter, from.getOrigin(), to.getOrigin());
    detail::WalkBroadphase(*_impl, from.getOrigin(), walk, boxMin, boxMax);

    detail::Cast cast(filter, from.getOrigin(), to.getOrigin(), c.radius);
    bool complete = !walk.overflow && detail::WithinClosedFormRange(c.origin, length);
    for (int k = 0; complete && k < walk.count; ++k) complete = cast.Add(walk.objects[static_cast<size_t>(k)]);
    if (!complete) {  // too many parts, or too far for closed-form rounding
      ++_impl->sweepsByBullet;
      SphereCast(c.origin, c.radius, c.direction, hit, c.distance, queryFilter);
      continue;
    }
    bool nothing = false;
    const detail::Part* winner = cast.Winner(nothing);
    if (nothing || (winner && cast.Touch(*winner, length, hit))) {
      ++_impl->sweepsInClosedForm;
      continue;
    }
    // Bullet sweeps the parts in doubt, in its own order and with its own tie rule;
    // the parts left out all lie beyond a hit it is sure to find.
    ++_impl->sweepsByBullet;
    detail::SweepCallback callback(filter, length, &hit);
    cast.ForEachContender([&](const btCollisionObject* o) {
      btCollisionWorld::objectQuerySingle(&sphere, from, to, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                          o->getWorldTransform(), callback, 0.0f);
    });
  }
  return n < commands.size() ? QueryStatus::Partial : QueryStatus::Complete;
}

}  // namespace engine
