#pragma once
// Triangle meshes. The game draws procedural primitives only; each is built once
// and shared by every renderer that uses it.
//
// Sizes (local units, centred on the origin unless noted):
//   Box 1 × 1 × 1; Sphere diameter 1; Capsule and Cylinder height 2, radius 0.5;
//   Cone height 1, base radius 0.5; HexPrism height 1, corner radius 0.5 with a
//   corner on +x; Plane 1 × 1 in x/z at y = 0, facing up.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

enum class PrimitiveType : uint8_t { Box, Sphere, Capsule, Cylinder, Cone, HexPrism, Plane, Count };

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

class Mesh {
 public:
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

  const std::vector<MeshVertex>& Vertices() const { return _vertices; }
  /// Three per triangle; front faces wind so that the cross product of their edges points out.
  const std::vector<uint32_t>& Indices() const { return _indices; }
  /// Local bounds.
  const Bounds& LocalBounds() const { return _bounds; }
  /// Unique for the run; the GPU side caches buffers by it.
  uint32_t Id() const { return _id; }

  /// The mesh to draw when the object's largest half-size covers `pixels` on screen:
  /// this one, or a coarser stand-in that looks the same at that size (round
  /// primitives have two; a software renderer pays for every vertex).
  const Mesh& ForScreenRadius(float pixels) const;
  /// A copy of `mesh` (with a new id) that hands over to `simpler` below `belowPixels`.
  static std::shared_ptr<const Mesh> WithSimpler(std::shared_ptr<const Mesh> mesh, float belowPixels,
                                                 std::shared_ptr<const Mesh> simpler);

  /// The shared mesh of a primitive.
  static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
  /// "Box", "Sphere", "Capsule", "Cylinder", "Cone", "HexPrism" or "Plane".
  static std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);
  static std::string_view PrimitiveName(PrimitiveType type);

 private:
  std::vector<MeshVertex> _vertices;
  std::vector<uint32_t> _indices;
  Bounds _bounds;
  uint32_t _id;
  std::shared_ptr<const Mesh> _simpler;
  float _simplerBelowPixels = 0.0f;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
