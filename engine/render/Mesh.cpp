/*
 * Generates the built-in shapes and links the round ones to coarser versions for small sizes on
 * screen. Each Make function fills a Builder with positions, normals and triangles, and Finish
 * fixes the winding and hands the arrays to a Mesh, which takes an id and computes its bounds.
 * Primitive builds the whole set once and shares it; ForScreenRadius then picks a level of detail
 * at draw time.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Atomic, so meshes created on different threads still get distinct ids. DrawList groups by these
// ids.
std::atomic<uint32_t> g_nextMeshId{1};

struct Builder {
  std::vector<MeshVertex> v;
  std::vector<uint32_t> i;

  uint32_t Add(Vec3 p, Vec3 n) {
    v.push_back({p, n});
    return static_cast<uint32_t>(v.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }
  // Corners must follow the outline, since the quad is split along the a-c diagonal.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  /// A flat polygon (convex, corners in order) with its own normal.
  void Fan(const Vec3* corners, int count, Vec3 normal) {
    // Indices start from the current vertex count because a builder may already hold other parts.
    // Four corners give triangles 0-1-2 and 0-2-3; corners are not shared with other faces, which
    // keeps edges hard.
    uint32_t first = static_cast<uint32_t>(v.size());
    for (int k = 0; k < count; ++k) Add(corners[k], normal);
    for (int k = 1; k + 1 < count; ++k) Tri(first, first + k, first + k + 1);
  }
  /// A ring of `segments` side quads between two circles, smooth or flat shaded.
  void Side(float r0, float y0, float r1, float y1, int segments) {
    // The slope of a cone's side tilts its normal up.
    float slope = (r0 - r1) / (y1 - y0);
    // For a cone with radii 0.5 and 0 over height 1 the slope is 0.5; for a cylinder it is 0 and
    // normals stay level. At a cone's tip t0 and t1 coincide, leaving one empty triangle per quad
    // for Finish to drop.
    for (int s = 0; s < segments; ++s) {
      float a0 = 2.0f * kPi * s / segments, a1 = 2.0f * kPi * (s + 1) / segments;
      Vec3 n0 = glm::normalize(Vec3(std::cos(a0), slope, std::sin(a0)));
      Vec3 n1 = glm::normalize(Vec3(std::cos(a1), slope, std::sin(a1)));
      uint32_t b0 = Add(Vec3(r0 * std::cos(a0), y0, r0 * std::sin(a0)), n0);
      uint32_t b1 = Add(Vec3(r0 * std::cos(a1), y0, r0 * std::sin(a1)), n1);
      uint32_t t1 = Add(Vec3(r1 * std::cos(a1), y1, r1 * std::sin(a1)), n1);
      uint32_t t0 = Add(Vec3(r1 * std::cos(a0), y1, r1 * std::sin(a0)), n0);
      Quad(b0, b1, t1, t0);
    }
  }
  void Disc(float r, float y, int segments, bool up) {
    std::vector<Vec3> corners(static_cast<size_t>(segments));
    for (int s = 0; s < segments; ++s) {
      float a = 2.0f * kPi * s / segments;
      corners[static_cast<size_t>(s)] = Vec3(r * std::cos(a), y, r * std::sin(a));
    }
    Fan(corners.data(), segments, Vec3(0, up ? 1.0f : -1.0f, 0));
  }
  /// Part of a sphere from latitude lat0 to lat1 (radians, -pi/2 .. pi/2), shifted by yOffset.
  void SphereBand(float r, float lat0, float lat1, float yOffset, int rings, int segments) {
    uint32_t start = static_cast<uint32_t>(v.size());
    for (int ring = 0; ring <= rings; ++ring) {
      float lat = lat0 + (lat1 - lat0) * ring / rings;
      // Runs to segments inclusive, so the first meridian is repeated at the seam and each ring
      // has segments + 1 vertices.
      for (int s = 0; s <= segments; ++s) {
        float lon = 2.0f * kPi * s / segments;
        Vec3 n(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
        Add(n * r + Vec3(0, yOffset, 0), n);
      }
    }
    uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int ring = 0; ring < rings; ++ring)
      for (int s = 0; s < segments; ++s) {
        // With 8 segments a row is 9 vertices, so ring 1, segment 2 starts at offset 11 and its
        // neighbour on the next ring is 20.
        uint32_t a = start + ring * row + s;
        Quad(a, a + 1, a + row + 1, a + row);
      }
  }

  /// Makes every triangle wind so that its edge cross product points along its normals
  /// (the generators above do not care), and drops degenerate ones.
  std::shared_ptr<const Mesh> Finish() {
    std::vector<uint32_t> kept;
    kept.reserve(i.size());
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
      uint32_t a = i[t], b = i[t + 1], c = i[t + 2];
      Vec3 cross = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
      // Quads touching a sphere's pole or a cone's tip collapse to slivers with no usable
      // direction. The squared length is compared, so the limit on the cross product's length is
      // 1e-6.
      if (glm::dot(cross, cross) < 1e-12f) continue;
      Vec3 n = v[a].normal + v[b].normal + v[c].normal;
      // Swapping two corners reverses the winding; the summed vertex normals decide which way is
      // out.
      if (glm::dot(cross, n) < 0.0f) std::swap(b, c);
      kept.insert(kept.end(), {a, b, c});
    }
    // The vertices are moved out, so a builder can be finished only once.
    return std::make_shared<const Mesh>(std::move(v), std::move(kept));
  }
};

std::shared_ptr<const Mesh> MakeBox() {
  Builder b;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 n : normals) {
    // The helper axis must not be parallel to the normal, or the cross product below would be
    // zero; the y faces therefore use x.
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Vec3 w = glm::cross(n, u);
    Vec3 c = n * 0.5f;
    Vec3 corners[4] = {c - u * 0.5f - w * 0.5f, c + u * 0.5f - w * 0.5f, c + u * 0.5f + w * 0.5f,
                       c - u * 0.5f + w * 0.5f};
    b.Fan(corners, 4, n);
  }
  return b.Finish();
}

// Round primitives come in three tessellations: `segments` around, 32, 16 and 8.
std::shared_ptr<const Mesh> MakeSphere(int segments) {
  Builder b;
  b.SphereBand(0.5f, -kPi / 2, kPi / 2, 0.0f, segments / 2, segments);
  return b.Finish();
}

std::shared_ptr<const Mesh> MakeCapsule(int segments) {
  Builder b;
  // Each cap is a hemisphere centred on one end of the side wall, so the capsule spans y -1 to 1.
  // A quarter of the segments per cap matches the ring spacing of the sphere.
  b.SphereBand(0.5f, -kPi / 2, 0.0f, -0.5f, segments / 4, segments);
  b.Side(0.5f, -0.5f, 0.5f, 0.5f, segments);
  b.SphereBand(0.5f, 0.0f, kPi / 2, 0.5f, segments / 4, segments);
  return b.Finish();
}

std::shared_ptr<const Mesh> MakeCylinder(int segments) {
  Builder b;
  b.Side(0.5f, -1.0f, 0.5f, 1.0f, segments);
  b.Disc(0.5f, 1.0f, segments, true);
  b.Disc(0.5f, -1.0f, segments, false);
  return b.Finish();
}

std::shared_ptr<const Mesh> MakeCone(int segments) {
  Builder b;
  b.Side(0.5f, -0.5f, 0.0f, 0.5f, segments);
  b.Disc(0.5f, -0.5f, segments, false);
  return b.Finish();
}

// The finest tessellation with its coarser stand-ins. A circle of radius R pixels drawn
// with N segments strays R * (1 - cos(pi / N)) pixels from the true outline; each stand-in
// is used where that stays under half a pixel: 16 segments below 26 px, 8 below 6.6 px.
std::shared_ptr<const Mesh> MakeRound(std::shared_ptr<const Mesh> (*make)(int)) {
  return Mesh::WithSimpler(make(32), 26.0f, Mesh::WithSimpler(make(16), 6.6f, make(8)));
}

std::shared_ptr<const Mesh> MakeHexPrism() {
  Builder b;
  Vec3 top[6], bottom[6];
  for (int k = 0; k < 6; ++k) {
    float a = kPi / 3.0f * k;
    top[k] = Vec3(0.5f * std::cos(a), 0.5f, 0.5f * std::sin(a));
    bottom[k] = Vec3(top[k].x, -0.5f, top[k].z);
  }
  b.Fan(top, 6, Vec3(0, 1, 0));
  b.Fan(bottom, 6, Vec3(0, -1, 0));
  for (int k = 0; k < 6; ++k) {
    int n = (k + 1) % 6;
    // Flat sides: one normal per face.
    Vec3 normal = glm::normalize(Vec3(top[k].x + top[n].x, 0.0f, top[k].z + top[n].z));
    Vec3 corners[4] = {bottom[k], bottom[n], top[n], top[k]};
    b.Fan(corners, 4, normal);
  }
  return b.Finish();
}

std::shared_ptr<const Mesh> MakePlane() {
  Builder b;
  // In this order the cross product points down, (0, -1, 0), so Finish flips both triangles to
  // face up.
  Vec3 corners[4] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
  b.Fan(corners, 4, Vec3(0, 1, 0));
  return b.Finish();
}

// Indexed by the enum's value, like the mesh array in Primitive, so both must list the shapes in
// the same order.
constexpr std::array<std::string_view, static_cast<size_t>(PrimitiveType::Count)> kNames = {
    "Box", "Sphere", "Capsule", "Cylinder", "Cone", "HexPrism", "Plane"};

}  // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : _vertices(std::move(vertices)), _indices(std::move(indices)), _id(g_nextMeshId++) {
  if (_vertices.empty()) return;
  // Starting from the first vertex rather than zero keeps the origin out of the box when the mesh
  // does not reach it.
  Vec3 lo = _vertices[0].position, hi = lo;
  for (const MeshVertex& v : _vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  _bounds.SetMinMax(lo, hi);
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
  // Built on the first call, every shape at once, and kept until the program ends. An out-of-range
  // type falls back to the box below.
  static const std::array<std::shared_ptr<const Mesh>, static_cast<size_t>(PrimitiveType::Count)> meshes = {
      MakeBox(),          MakeRound(MakeSphere), MakeRound(MakeCapsule), MakeRound(MakeCylinder),
      MakeRound(MakeCone), MakeHexPrism(),        MakePlane()};
  size_t index = static_cast<size_t>(type);
  return index < meshes.size() ? meshes[index] : meshes[0];
}

std::shared_ptr<const Mesh> Mesh::WithSimpler(std::shared_ptr<const Mesh> mesh, float belowPixels,
                                              std::shared_ptr<const Mesh> simpler) {
  // The source is const, so a copy with its own id carries the link. Any link the source already
  // had is not copied, so chains are built from the coarsest end.
  auto copy = std::make_shared<Mesh>(mesh->Vertices(), mesh->Indices());
  copy->_simpler = std::move(simpler);
  copy->_simplerBelowPixels = belowPixels;
  return copy;
}

// Walks down the chain while the radius is under each level's limit: a round shape at 30 px stays
// at 32 segments, 20 px gives 16 and 5 px gives 8. The returned mesh is owned by the chain, so
// this mesh must stay alive while it is used.
const Mesh& Mesh::ForScreenRadius(float pixels) const {
  const Mesh* mesh = this;
  while (mesh->_simpler && pixels < mesh->_simplerBelowPixels) mesh = mesh->_simpler.get();
  return *mesh;
}

// Matching is exact, including case; an unknown name gives nullopt, leaving the caller to choose a
// fallback.
std::optional<PrimitiveType> Mesh::PrimitiveFromName(std::string_view name) {
  for (size_t k = 0; k < kNames.size(); ++k)
    if (kNames[k] == name) return static_cast<PrimitiveType>(k);
  return std::nullopt;
}

std::string_view Mesh::PrimitiveName(PrimitiveType type) {
  size_t index = static_cast<size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view("Box");
}

}  // namespace engine
