// RaycastUntil with its answers (which colliders the ray meets) at a fraction of
// its cost. Bullet tests a ray against every candidate part with an iterative
// convex cast (GJK steps of conservative advancement of a point). Here each
// sphere and capsule part is first solved in closed form twice, grown past
// Bullet's touch distance and shrunk below the surface: a ray that misses the grown part is surely not met,
// a ray that passes squarely through the shrunk part is surely met. When every
// part of an object is sure, those answers are the stop callback's hits; when
// any is in doubt (a ray grazing a fighter, a box), Bullet tests that one object
// exactly as its ray test would, and only its hits are Bullet's.
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <array>
#include <span>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ClosedFormLimits.h"
#include "engine/physics/detail/QueryCallbacks.h"
#include "engine/physics/detail/SphereSweep.h"

namespace engine::detail {

namespace {

// Bullet's ray reports a touch once the point is this close to the shape (units):
// its cast stops when GJK's squared distance falls below an epsilon that is
// 1e-4 in some builds (1 cm) and far smaller in others; 1 cm bounds both.
constexpr btScalar kRayTouch = btScalar(0.01);
// A ray starting this far inside a convex part (units) never reports it: the
// point never separates from the shape, so the cast never advances.
constexpr btScalar kInsideBy = btScalar(1e-3);
// Sure hits a ray holds at most, and objects left to Bullet; a ray with more is
// left to Bullet whole.
constexpr int kMaxHits = 16;

// The shapes decided in closed form: a sphere and a capsule, which Bullet's ray
// meets as their segment grown by the radius (as in RoundedBoxOf). Not a box:
// Bullet's cast keeps simplex points from earlier steps, and past a box's edge
// that can report a hit well off the box (20 cm off a 6 m bar), so boxes and
// hulls go to Bullet.
bool RayShapeOf(const btCollisionShape& shape, RoundedBox& out) {
  const int type = shape.getShapeType();
  return (type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE) && RoundedBoxOf(shape, out);
}

struct SureHit {
  ColliderState* state;
  btTransform pose;   // the part's world pose
  RoundedBox shape;
};

// Visits the candidates Bullet's own ray test visits (the same broadphase walk
// with the same ray, asking the same filter) and decides every part of each.
class RayWalk final : public btBroadphaseRayCallback {
 public:
  RayWalk(const Filter& filter, const btVector3& from, const btVector3& to, bool oneHitPerBody)
      : _filter(filter), _from(from), _delta(to - from), _oneHitPerBody(oneHitPerBody) {
    AimBroadphaseRay(*this, from, to);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (_inDoubt || !_filter.Object(o)) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& pose = o->getWorldTransform();
    const int first = _count;
    bool doubt = false, met = false;
    if (!shape->isCompound()) {
      doubt = DecidePart(o, -1, *shape, pose) == Verdict::InDoubt;
    } else {
      // A body's parts (one object) are all weighed, unless one surely met is
      // enough: then the first such ends it, whatever the others would give.
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes() && !_inDoubt && !(_oneHitPerBody ? met : doubt); ++i) {
        const Verdict verdict = DecidePart(o, i, *compound->getChildShape(i), pose * compound->getChildTransform(i));
        doubt |= verdict == Verdict::InDoubt;
        met |= verdict == Verdict::Met;
      }
    }
    if (!doubt || _inDoubt || (_oneHitPerBody && met)) return true;
    // A part in doubt: the whole object goes to Bullet's own test, its other
    // parts' closed-form answers with it.
    _count = first;
    if (_byBulletCount == kMaxHits)
      _inDoubt = true;
    else
      _byBullet[static_cast<size_t>(_byBulletCount++)] = o;
    return true;
  }

  bool InDoubt() const { return _inDoubt; }
  int HitCount() const { return _count; }
  int ObjectsByBullet() const { return _byBulletCount; }
  /// Whether the ray meets nothing at all: no sure hit and no object left to Bullet.
  bool SurelyMissesAll() const { return !_inDoubt && _count == 0 && _byBulletCount == 0; }

  /// Bullet's own hits on the objects left to it, as btCollisionWorld::rayTest
  /// makes them for each candidate (the same call with the same ray and
  /// callback), appended at `hits[count]`; false when they do not fit.
  bool TestByBullet(const Filter& filter, const btVector3& to, float length, std::span<RaycastHit> hits,
                    int& count) const {
    btTransform rayFrom, rayTo;
    rayFrom.setIdentity();
    rayFrom.setOrigin(_from);
    rayTo.setIdentity();
    rayTo.setOrigin(to);
    for (int i = 0; i < _byBulletCount; ++i) {
      auto* o = const_cast<btCollisionObject*>(_byBullet[static_cast<size_t>(i)]);
      RayCallback cb(filter, _from, to, length);
      cb.collect = hits.data() + count;
      cb.collectRoom = static_cast<int>(hits.size()) - count;
      btCollisionWorld::rayTestSingle(rayFrom, rayTo, o, o->getCollisionShape(), o->getWorldTransform(), cb);
      if (cb.overflowed) return false;
      count += cb.collected;
    }
    return true;
  }

  /// The exact entry of sure hit `i`; false if rounding says otherwise.
  bool Entry(int i, float length, RaycastHit& hit) const {
    const SureHit& h = _hits[static_cast<size_t>(i)];
    const btVector3 o = h.pose.invXform(_from);
    const btVector3 d = _delta * h.pose.getBasis();
    btScalar t;
    btVector3 normal;
    if (!EntryOf(o, d, h.shape, t, normal)) return false;
    const btVector3 point = o + d * t;
    hit = RaycastHit(h.state->collider, ToVec(h.pose * point), ToVec(h.pose.getBasis() * normal),
                     static_cast<float>(t) * length);
    return true;
  }

 private:
  enum class Verdict { Missed, Met, InDoubt };

  // Where the ray enters the shape itself and the outward normal there.
  static bool EntryOf(const btVector3& o, const btVector3& d, const RoundedBox& shape, btScalar& t, btVector3& normal) {
    if (RayRoundedBox(o, d, shape.half, shape.radius, t) != SweepOutcome::Touches) return false;
    normal = o + d * t - CoreNearest(o + d * t, shape.half);
    if (!(normal.length2() > 0)) return false;
    normal.normalize();
    return true;
  }

  // A part met surely is kept as a hit (with too many, the ray is left to Bullet).
  Verdict DecidePart(const btCollisionObject* o, int child, const btCollisionShape& shape, const btTransform& pose) {
    // A part the filter refuses is never reported, whatever Bullet finds.
    ColliderState* s = _filter.world.PartFor(o, child);
    if (!s || !s->collider || !_filter.world.QueryAccepts(s, _filter.layerMask, _filter.hitTriggers))
      return Verdict::Missed;
    SureHit hit{s, pose, {}};
    const Verdict verdict = RayShapeOf(shape, hit.shape) ? Solve(hit) : Bound(shape, pose);
    if (verdict != Verdict::Met) return verdict;
    if (_count == kMaxHits)
      _inDoubt = true;
    else
      _hits[static_cast<size_t>(_count++)] = hit;
    return verdict;
  }

  Verdict Solve(const SureHit& part) const {
    const btVector3 o = part.pose.invXform(_from);
    const btVector3 d = _delta * part.pose.getBasis();
    const btScalar inside = part.shape.radius - kInsideBy;
    if (inside > 0 && CoreDistance2(o, part.shape.half) < inside * inside) return Verdict::Missed;
    btScalar early;
    const SweepOutcome outer = RayRoundedBox(o, d, part.shape.half, part.shape.radius + kRayTouch + kSlack, early);
    if (outer == SweepOutcome::Misses) return Verdict::Missed;
    btScalar late;
    if (outer != SweepOutcome::Touches || early <= kEdgeOfCast ||
        RayRoundedBox(o, d, part.shape.half, part.shape.radius - kSlack, late) != SweepOutcome::Touches ||
        late > 1 - kEdgeOfCast)
      return Verdict::InDoubt;
    // How squarely the ray comes at the shape, where it first gets within reach.
    const btVector3 at = o + d * early;
    const btVector3 normal = at - CoreNearest(at, part.shape.half);
    if (-normal.dot(d) < kSquareEnough * normal.length() * d.length()) return Verdict::InDoubt;
    return Verdict::Met;
  }

  // Any other shape: a mesh (Bullet tests its triangles exactly) is surely
  // missed when the ray, grown by the touch distance, never reaches its bounding
  // box; anything else is left to Bullet.
  Verdict Bound(const btCollisionShape& shape, const btTransform& pose) const {
    if (!shape.isConcave()) return Verdict::InDoubt;
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    btScalar t;
    return RayRoundedBox(_from - (lo + hi) * btScalar(0.5), _delta, (hi - lo) * btScalar(0.5), kRayTouch + kSlack, t) ==
                   SweepOutcome::Misses
               ? Verdict::Missed
               : Verdict::InDoubt;
  }

  const Filter& _filter;
  btVector3 _from, _delta;
  bool _oneHitPerBody;
  std::array<SureHit, kMaxHits> _hits;
  int _count = 0;
  std::array<const btCollisionObject*, kMaxHits> _byBullet;
  int _byBulletCount = 0;
  bool _inDoubt = false;
};

}  // namespace

}  // namespace engine::detail

namespace engine {

bool PhysicsWorld::RaycastUntilClosedForm(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                                          const Delegate<bool(const RaycastHit&)>& stop, StopJudges judges) {
  Vec3 unit;
  float length;
  if (!stop || !detail::Prepare(direction, maxDistance, unit, length)) return false;
  _impl->Flush();
  if (!detail::WithinClosedFormRange(origin, length)) {
    ++_impl->raysByBullet;
    return RaycastUntil(origin, direction, maxDistance, filter, stop);
  }
  const detail::Filter f = detail::MakeFilter(*_impl, filter);
  const btVector3 from = detail::ToBt(origin), to = detail::ToBt(origin + unit * length);
  detail::RayWalk walk(f, from, to, judges == StopJudges::TheBody);
  detail::WalkBroadphase(*_impl, from, walk);
  if (walk.SurelyMissesAll()) {  // most rays
    ++_impl->raysInClosedForm;
    return false;
  }
  // Every hit is made before any is handed on, so that a rounding surprise in a
  // later one still leaves the whole ray to Bullet.
  std::array<RaycastHit, detail::kMaxHits> hits;
  int count = 0;
  bool exact = !walk.InDoubt();
  for (; exact && count < walk.HitCount(); ++count) exact = walk.Entry(count, length, hits[static_cast<size_t>(count)]);
  if (exact) exact = walk.TestByBullet(f, to, length, hits, count);
  if (!exact) {
    ++_impl->raysByBullet;
    return RaycastUntil(origin, direction, maxDistance, filter, stop);
  }
  ++_impl->raysInClosedForm;
  _impl->rayObjectsByBullet += static_cast<uint64_t>(walk.ObjectsByBullet());
  for (int i = 0; i < count; ++i)
    if (stop(hits[static_cast<size_t>(i)])) return true;
  return false;
}

}  // namespace engine
