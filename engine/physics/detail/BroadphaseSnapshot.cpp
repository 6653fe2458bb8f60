#include "engine/physics/detail/BroadphaseSnapshot.h"

namespace engine::detail {

void BroadphaseSnapshot::Refresh(const btDbvtBroadphase& broadphase) {
  Stamp now;
  now.pid = broadphase.m_pid;
  now.gid = broadphase.m_gid;
  now.updates = broadphase.m_updates_call;
  for (int set = 0; set < 2; ++set) {
    now.leaves[set] = broadphase.m_sets[set].m_leaves;
    now.roots[set] = broadphase.m_sets[set].m_root;
  }
  if (now == _stamp) return;
  _stamp = now;
  ++_copies;
  _nodes.clear();
  // Bullet walks the dynamic set first, then the fixed one.
  for (int set = 0; set < 2; ++set) Append(broadphase.m_sets[set].m_root);
}

void BroadphaseSnapshot::Append(const btDbvtNode* root) {
  if (!root) return;
  // Depth first as Bullet's stack goes: a node, then its second child's subtree,
  // then its first child's. A node's `next` is known once its subtree is copied.
  _pending.clear();
  _pending.push_back({root, -1});
  while (!_pending.empty()) {
    const Pending top = _pending.back();
    _pending.pop_back();
    if (top.index >= 0) {
      _nodes[static_cast<size_t>(top.index)].next = static_cast<int>(_nodes.size());
      continue;
    }
    const btDbvtNode* node = top.node;
    const int index = static_cast<int>(_nodes.size());
    const bool leaf = node->isleaf();
    const btVector3& lo = node->volume.Mins();
    const btVector3& hi = node->volume.Maxs();
    _nodes.push_back({{lo.x(), lo.y(), lo.z(), -kFar},
                      {hi.x(), hi.y(), hi.z(), kFar},
                      leaf ? static_cast<const btBroadphaseProxy*>(node->data) : nullptr,
                      index + 1});
    if (leaf) continue;
    _pending.push_back({node, index});
    _pending.push_back({node->childs[0], -1});
    _pending.push_back({node->childs[1], -1});
  }
}

}  // namespace engine::detail
