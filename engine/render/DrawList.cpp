/*
 * Collects one pass's objects and turns them into instance records laid out in contiguous runs.
 * Add fills _items and _added in step, then GroupNearestFirst or KeepOrder must run before
 * Instances and Runs are read. Items hold plain mesh pointers, so each mesh must outlive its use
 * in the list.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Mesh.h"

namespace engine {

void DrawList::Clear() {
  _items.clear();
  _added.clear();
  _instances.clear();
  _runs.clear();
}

void DrawList::Add(const Mesh& mesh, const Mat4& model, Vec4 linearColor, float emission, float depth) {
  const Vec3 c0(model[0]), c1(model[1]), c2(model[2]);
  const float det = glm::dot(c0, glm::cross(c1, c2));
  const bool mirrored = det < 0.0f;
  // The cofactor matrix is the inverse transpose times the determinant; the shader
  // normalizes, so only the determinant's sign has to be put back.
  const float sign = mirrored ? -1.0f : 1.0f;
  InstanceData d;
  d.model = model;
  // A model scaled by (2, 1, 1) gives columns (1, 0, 0), (0, 2, 0) and (0, 0, 2): the inverse
  // scale times the determinant 2.
  d.normal0 = glm::cross(c1, c2) * sign;
  d.normal1 = glm::cross(c2, c0) * sign;
  d.normal2 = glm::cross(c0, c1) * sign;
  d.color = linearColor;
  d.emission = emission;
  _added.push_back(d);
  // The low bit holds the winding, so mesh 5 gets key 10, or 11 when mirrored.
  const uint64_t key = (static_cast<uint64_t>(mesh.Id()) << 1) | (mirrored ? 1u : 0u);
  _items.push_back({&mesh, key, depth, static_cast<uint32_t>(_items.size())});
}

void DrawList::GroupNearestFirst() {
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.added < b.added;
  });
  BuildRuns();
  // Each run's first item is its nearest.
  std::sort(_runs.begin(), _runs.end(), [this](const Run& a, const Run& b) {
    const float da = _items[a.first].depth, db = _items[b.first].depth;
    return da != db ? da < db : a.first < b.first;
  });
}

void DrawList::KeepOrder() { BuildRuns(); }

void DrawList::BuildRuns() {
  _instances.clear();
  _runs.clear();
  for (uint32_t i = 0; i < _items.size(); ++i) {
    const Item& item = _items[i];
    _instances.push_back(_added[item.added]);
    if (!_runs.empty() && _items[_runs.back().first].key == item.key) {
      ++_runs.back().count;
      continue;
    }
    _runs.push_back({item.mesh, (item.key & 1u) != 0, i, 1});
  }
}

}  // namespace engine
