#include "engine/physics/detail/BroadphaseSnapshot.h"

#include <algorithm>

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

void BroadphaseSnapshot::RefreshKept(Keep keep) {
  if (_keptBy == keep && _keptOf == _copies) return;
  _keptBy = keep;
  _keptOf = _copies;
  _kept.clear();
  // Kept leaves below each node; a node's children lie after it, its second
  // child (Bullet's first) right after it.
  const int count = static_cast<int>(_nodes.size());
  _keptLeaves.assign(static_cast<size_t>(count), 0);
  for (int i = count - 1; i >= 0; --i) {
    const Node& node = _nodes[static_cast<size_t>(i)];
    _keptLeaves[static_cast<size_t>(i)] =
        node.proxy ? (keep(node.proxy) ? 1 : 0)
                   : _keptLeaves[static_cast<size_t>(i + 1)] +
                         _keptLeaves[static_cast<size_t>(_nodes[static_cast<size_t>(i + 1)].next)];
  }
  // The trees again in the same order, without what holds no kept leaf, and an
  // inner node only where both its sides hold some. The sets' roots follow each other.
  _pending.clear();
  for (int root = 0; root < count; root = _nodes[static_cast<size_t>(root)].next) _pending.push_back({nullptr, root});
  std::reverse(_pending.begin(), _pending.end());
  while (!_pending.empty()) {
    const Pending top = _pending.back();
    _pending.pop_back();
    if (!top.node && top.index < 0) {  // a copied inner node's subtree is done
      _kept[static_cast<size_t>(-top.index - 1)].next = static_cast<int>(_kept.size());
      continue;
    }
    const int i = top.index;
    if (_keptLeaves[static_cast<size_t>(i)] == 0) continue;
    const Node& node = _nodes[static_cast<size_t>(i)];
    if (node.proxy) {
      _kept.push_back(node);
      _kept.back().next = static_cast<int>(_kept.size());
      continue;
    }
    const int first = i + 1, second = _nodes[static_cast<size_t>(first)].next;
    const bool both = _keptLeaves[static_cast<size_t>(first)] > 0 && _keptLeaves[static_cast<size_t>(second)] > 0;
    if (both) {
      _pending.push_back({nullptr, -static_cast<int>(_kept.size()) - 1});
      _kept.push_back(node);
    }
    _pending.push_back({nullptr, second});
    _pending.push_back({nullptr, first});
  }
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
    _nodes.push_back({{lo.x(), lo.y(), lo.z(), hi.x(), hi.y(), hi.z()},
                      leaf ? static_cast<const btBroadphaseProxy*>(node->data) : nullptr, index + 1});
    if (leaf) continue;
    _pending.push_back({node, index});
    _pending.push_back({node->childs[0], -1});
    _pending.push_back({node->childs[1], -1});
  }
}

}  // namespace engine::detail
