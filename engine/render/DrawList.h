#pragma once
// One pass's meshes gathered for instanced drawing: every object becomes one
// instance record (its matrices, colour and glow), and objects that share a mesh
// and a winding are drawn by one call. A software renderer pays for every draw
// call and every uniform change on the main thread, so hundreds of small parts
// cost far less as a few dozen instanced calls.
//
//   list.Clear();
//   list.Add(mesh, model, linearColor, 0.0f, depth);   // for each visible object
//   list.GroupNearestFirst();                          // opaque; or KeepOrder()
//   for (const DrawList::Run& run : list.Runs()) ...   // run.first .. first + count of Instances()
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Mesh;

/// What the surface shader reads per instance (tightly packed, 120 bytes).
struct InstanceData {
  Mat4 model;
  /// The normal matrix by columns: the inverse transpose of the model's 3×3, up to a positive factor.
  Vec3 normal0, normal1, normal2;
  /// Linear-light colour and alpha.
  Vec4 color;
  /// 0 lit as usual .. 1 the plain colour.
  float emission;
};
static_assert(sizeof(InstanceData) == 120, "the shader's instance layout is 30 floats");

class DrawList {
 public:
  struct Run {
    const Mesh* mesh;
    /// A mirrored transform: its triangles wind the other way round on screen.
    bool mirrored;
    uint32_t first;
    uint32_t count;
  };

  /// Empties the list; its storage is kept for the next frame.
  void Clear();
  /// `depth` orders the opaque pass (smaller is nearer).
  void Add(const Mesh& mesh, const Mat4& model, Vec4 linearColor, float emission, float depth);
  /// Opaque: one run per mesh and winding, nearest object first in each run and the
  /// run holding the nearest object first, so that hidden pixels fail the depth test.
  void GroupNearestFirst();
  /// Blended: the order of Add is kept; only neighbours that share a mesh merge.
  void KeepOrder();

  const std::vector<InstanceData>& Instances() const { return _instances; }
  const std::vector<Run>& Runs() const { return _runs; }
  bool Empty() const { return _items.empty(); }

 private:
  struct Item {
    const Mesh* mesh;
    uint64_t key;
    float depth;
    uint32_t added;
  };
  void BuildRuns();

  std::vector<Item> _items;
  std::vector<InstanceData> _added;
  std::vector<InstanceData> _instances;
  std::vector<Run> _runs;
};

}  // namespace engine
