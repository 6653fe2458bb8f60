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
#include <xmmintrin.h>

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
    // btRayAabb2 on the bounds (mins - aabbMax, maxs - aabbMin), all three axes
    // at once: per axis the same operations on the same operands give the same
    // entry and exit (the entry is the smaller of the two, whichever side the ray
    // comes from), and the latest entry before the earliest exit is exactly its
    // test of every entry against every exit. The fourth lane enters at -kFar
    // and leaves at +kFar, so it never decides.
    const __m128 lowGrow = _mm_setr_ps(aabbMax.x(), aabbMax.y(), aabbMax.z(), 0.0f);
    const __m128 highGrow = _mm_setr_ps(aabbMin.x(), aabbMin.y(), aabbMin.z(), 0.0f);
    const __m128 start = _mm_setr_ps(from.x(), from.y(), from.z(), 0.0f);
    const __m128 inverse = _mm_setr_ps(aim.m_rayDirectionInverse[0], aim.m_rayDirectionInverse[1],
                                       aim.m_rayDirectionInverse[2], 1.0f);
    const btScalar lambdaMax = aim.m_lambda_max, lambdaMin = 0;
    const Node* nodes = _nodes.data();
    const int count = static_cast<int>(_nodes.size());
    for (int i = 0; i < count;) {
      const Node& node = nodes[i];
      const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_sub_ps(_mm_load_ps(node.low), lowGrow), start), inverse);
      const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_sub_ps(_mm_load_ps(node.high), highGrow), start), inverse);
      __m128 enter = _mm_min_ps(a, b), leave = _mm_max_ps(a, b);
      // The latest entry and the earliest exit, into every lane.
      enter = _mm_max_ps(enter, _mm_shuffle_ps(enter, enter, _MM_SHUFFLE(2, 3, 0, 1)));
      enter = _mm_max_ps(enter, _mm_shuffle_ps(enter, enter, _MM_SHUFFLE(1, 0, 3, 2)));
      leave = _mm_min_ps(leave, _mm_shuffle_ps(leave, leave, _MM_SHUFFLE(2, 3, 0, 1)));
      leave = _mm_min_ps(leave, _mm_shuffle_ps(leave, leave, _MM_SHUFFLE(1, 0, 3, 2)));
      const btScalar tmin = _mm_cvtss_f32(enter), tmax = _mm_cvtss_f32(leave);
      if (tmin <= tmax && tmin < lambdaMax && tmax > lambdaMin) {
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
  // The fourth lane's bounds (see RayTest); far beyond any arena, finite.
  static constexpr float kFar = 1e30f;
  struct alignas(16) Node {
    float low[4];                    // the volume's mins, then -kFar
    float high[4];                   // its maxs, then +kFar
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
