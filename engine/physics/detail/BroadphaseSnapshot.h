#pragma once
// A flat copy of Bullet's broadphase trees for the closed-form queries' walks.
// Bullet's ray walk reads tree nodes scattered over the heap; a frame's queries
// walk the same trees again and again between steps, so each copies them once,
// in the order Bullet visits them, into one array that stays in cache.
//
// The walk over the copy meets the same leaves in the same order as
// btDbvtBroadphase::rayTest: the same node volumes, the same slab test with the
// same operands, and the depth-first order Bullet's stack gives (the second child
// before the first). The copy is taken again whenever the trees may have
// changed: Bullet's own counters move with every proxy made, every volume update,
// every move from the fixed to the dynamic set and every broadphase pass of a step.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>
#include <vector>

namespace engine::detail {

class BroadphaseSnapshot {
 public:
  /// Copies the trees of `broadphase` unless the copy is still theirs.
  void Refresh(const btDbvtBroadphase& broadphase);

  /// Calls `visit(proxy)` for every leaf whose volume, grown by the box
  /// aabbMin..aabbMax, the ray from `from` aimed by `aim` meets: the leaves
  /// broadphase.rayTest(from, to, aim, aabbMin, aabbMax) hands its callback, in its order.
  template <typename Visit>
  void RayTest(const btVector3& from, const btBroadphaseRayCallback& aim, const btVector3& aabbMin,
               const btVector3& aabbMax, Visit&& visit) const {
    // btRayAabb2 on the bounds (mins - aabbMax, maxs - aabbMin), written out with
    // the near and far side of each axis chosen once for the ray: the same
    // operations on the same operands, in the same order, so the same answers.
    int nearSide[3], farSide[3];
    btScalar nearGrow[3], farGrow[3], start[3], inverse[3];
    for (int a = 0; a < 3; ++a) {
      const bool back = aim.m_signs[a] != 0;
      nearSide[a] = back ? 3 + a : a;
      farSide[a] = back ? a : 3 + a;
      nearGrow[a] = back ? aabbMin[a] : aabbMax[a];
      farGrow[a] = back ? aabbMax[a] : aabbMin[a];
      start[a] = from[a];
      inverse[a] = aim.m_rayDirectionInverse[a];
    }
    const btScalar lambdaMax = aim.m_lambda_max, lambdaMin = 0;
    const Node* nodes = _nodes.data();
    const int count = static_cast<int>(_nodes.size());
    for (int i = 0; i < count;) {
      const Node& node = nodes[i];
      const auto enter = [&](int a) { return ((node.bounds[nearSide[a]] - nearGrow[a]) - start[a]) * inverse[a]; };
      const auto leave = [&](int a) { return ((node.bounds[farSide[a]] - farGrow[a]) - start[a]) * inverse[a]; };
      btScalar tmin = enter(0), tmax = leave(0);
      const btScalar tymin = enter(1), tymax = leave(1);
      bool met = !(tmin > tymax || tymin > tmax);
      if (met) {
        if (tymin > tmin) tmin = tymin;
        if (tymax < tmax) tmax = tymax;
        const btScalar tzmin = enter(2), tzmax = leave(2);
        met = !(tmin > tzmax || tzmin > tmax);
        if (met) {
          if (tzmin > tmin) tmin = tzmin;
          if (tzmax < tmax) tmax = tzmax;
          met = tmin < lambdaMax && tmax > lambdaMin;
        }
      }
      if (met) {
        if (node.proxy) visit(node.proxy);
        ++i;  // into the subtree, or past the leaf
      } else {
        i = node.next;  // past the whole subtree
      }
    }
  }

  /// How many times the trees were copied (for the benches).
  uint64_t Copies() const { return _copies; }

 private:
  struct Node {
    btScalar bounds[6];              // the volume's mins, then its maxs
    const btBroadphaseProxy* proxy;  // the leaf's; null for an inner node
    int next;                        // the first node after this one's subtree
  };
  // Bullet's counters that move whenever a tree may change.
  struct Stamp {
    int pid = -1, gid = -1;
    unsigned updates = 0;
    int leaves[2] = {-1, -1};
    const btDbvtNode* roots[2] = {nullptr, nullptr};
    bool operator==(const Stamp&) const = default;
  };
  struct Pending {
    const btDbvtNode* node;
    int index;  // where the node was copied, once it was (else -1)
  };

  void Append(const btDbvtNode* root);

  std::vector<Node> _nodes;        // the dynamic set's tree, then the fixed set's
  std::vector<Pending> _pending;   // Append's stack, kept for its capacity
  Stamp _stamp;
  uint64_t _copies = 0;
};

}  // namespace engine::detail
