/*
 * Converts build sources into world-space triangles with a Recast area for each, and computes the
 * outline of a box as seen from above. Boxes and meshes take different paths: a mesh carries its
 * own area in its triangles, while a box is rasterized as plain walkable or null and its area is
 * applied later from the outline. The area conversions keep our ids apart from Recast's null
 * value. Both box paths use the same corner numbering.
 */
#include "engine/navigation/SourceGeometry.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/navigation/NavMeshAreas.h"

namespace engine::navigation_detail {

namespace {

void BoxCorners(const NavMeshBuildSource& box, Vec3 (&corners)[8]) {
  Vec3 half = box.size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the signs, so corner 5 (binary 101) is +x, -y, +z. The face table in
    // AppendTriangles depends on this numbering.
    Vec3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    corners[i] = Vec3(box.transform * Vec4(local, 1.0f));
  }
}

unsigned char TriangleArea(Vec3 a, Vec3 b, Vec3 c, float cosSlope, unsigned char walkableArea) {
  // Recast's own convention: a face is up-facing when (b - a) x (c - a) points up.
  Vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  // A triangle without area has no normal; leaving here avoids dividing by zero.
  if (len <= 0.0f) return RC_NULL_AREA;
  // The y part of the unit normal is the cosine of the slope. For a 45 degree limit (0.707) a 30
  // degree face gives 0.866 and passes, a 60 degree face gives 0.5 and does not; faces that point
  // down are negative.
  return n.y / len > cosSlope ? walkableArea : static_cast<unsigned char>(RC_NULL_AREA);
}

void PushTriangle(Vec3 a, Vec3 b, Vec3 c, unsigned char area, std::vector<float>& verts,
                  std::vector<unsigned char>& areas) {
  for (const Vec3& v : {a, b, c}) {
    verts.push_back(v.x);
    verts.push_back(v.y);
    verts.push_back(v.z);
  }
  areas.push_back(area);
}

// Positive when o, a, b turn anticlockwise in the (x, y) plane, zero when they lie on one line or
// coincide.
float Cross2(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

}  // namespace

unsigned char RecastAreaOf(int area) {
  return area == NavMeshAreas::NotWalkable ? static_cast<unsigned char>(RC_NULL_AREA)
                                           : static_cast<unsigned char>(area + 1);
}

int AreaOfRecast(unsigned char recastArea) {
  int area = static_cast<int>(recastArea) - 1;
  // Null and out-of-range values come back as Walkable, so the result is always a valid index.
  return (area >= 0 && area < NavMeshAreas::Count) ? area : NavMeshAreas::Walkable;
}

void AppendTriangles(const NavMeshBuildSource& source, float walkableSlopeDegrees, std::vector<float>& verts,
                     std::vector<unsigned char>& areas) {
  const float cosSlope = std::cos(walkableSlopeDegrees * 0.017453292519943295f);
  const bool solid = source.area == NavMeshAreas::NotWalkable;

  if (source.shape == NavMeshSourceShape::Box) {
    const unsigned char walkable = solid ? RC_NULL_AREA : RecastAreaOf(NavMeshAreas::Walkable);
    Vec3 c[8];
    BoxCorners(source, c);
    Vec3 centre = Vec3(source.transform * Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each face lists its corners around the rim.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
      Vec3 a = c[f[0]], b = c[f[1]], cc = c[f[2]], d = c[f[3]];
      // The box is symmetric about its origin, so the direction from its centre to a face's middle
      // points outwards. Swapping b and d below reverses the rim but keeps the diagonal a to cc,
      // so both triangles stay valid.
      Vec3 outward = (a + b + cc + d) * 0.25f - centre;
      // Wind every face outwards whatever the matrix does (mirroring scales included).
      if (glm::dot(glm::cross(b - a, cc - a), outward) < 0.0f) std::swap(b, d);
      PushTriangle(a, b, cc, TriangleArea(a, b, cc, cosSlope, walkable), verts, areas);
      PushTriangle(a, cc, d, TriangleArea(a, cc, d, cosSlope, walkable), verts, areas);
    }
    return;
  }

  if (!source.mesh) return;
  // No footprint is painted for a mesh, so its area has to go in here. A NotWalkable mesh gives
  // null for all its faces.
  const unsigned char walkable = RecastAreaOf(source.area);
  const auto& mv = source.mesh->vertices;
  const auto& mi = source.mesh->indices;
  // An incomplete triple at the end is ignored, and a triangle with an index out of range is
  // skipped without stopping the rest.
  for (size_t i = 0; i + 2 < mi.size(); i += 3) {
    if (mi[i] >= mv.size() || mi[i + 1] >= mv.size() || mi[i + 2] >= mv.size()) continue;
    Vec3 a = Vec3(source.transform * Vec4(mv[mi[i]], 1.0f));
    Vec3 b = Vec3(source.transform * Vec4(mv[mi[i + 1]], 1.0f));
    Vec3 cc = Vec3(source.transform * Vec4(mv[mi[i + 2]], 1.0f));
    PushTriangle(a, b, cc, TriangleArea(a, b, cc, cosSlope, walkable), verts, areas);
  }
}

int BoxFootprint(const NavMeshBuildSource& box, float (&outline)[8 * 3], float& minY, float& maxY) {
  Vec3 c[8];
  BoxCorners(box, c);
  Vec2 pts[8];
  minY = c[0].y;
  maxY = c[0].y;
  for (int i = 0; i < 8; ++i) {
    pts[i] = Vec2(c[i].x, c[i].z);
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  // The chain below needs the points ordered by x, then by y.
  std::sort(std::begin(pts), std::end(pts),
            [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Monotone chain over the eight projected corners.
  Vec2 hull[16];
  // The two passes push at most 8 + 7 points, so 16 slots are enough.
  int k = 0;
  for (int i = 0; i < 8; ++i) {
    while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    // Popping on zero as well drops duplicates and points along an edge. An upright box projects
    // its top and bottom corners onto the same four points, and the outline ends up with 4
    // vertices.
    hull[k++] = pts[i];
  }
  // `lower` protects the finished first half: the way back may not pop below the point where it
  // started.
  for (int i = 6, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross2(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  // The way back ends on the starting point again, so the last entry is left out.
  int count = std::clamp(k - 1, 0, 8);
  for (int i = 0; i < count; ++i) {
    outline[i * 3] = hull[i].x;
    outline[i * 3 + 1] = 0.0f;
    outline[i * 3 + 2] = hull[i].y;
  }
  return count;
}

}  // namespace engine::navigation_detail
