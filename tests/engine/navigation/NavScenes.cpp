/*
 * Makes the build sources and bounds that the navigation tests share, and measures the paths they
 * get back. Floors and boxes are all oriented boxes placed through Pose, with heights chosen so
 * that floor tops and box bottoms meet at y = 0. PathTouchesFootprint reads the transform and size
 * back from such a source, so a test can pass it the very box it built with.
 */
#include "NavScenes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

namespace nav_test {

engine::Mat4 Pose(Vec3 centre, float yawDegrees) {
  engine::Mat4 m = glm::translate(engine::Mat4(1.0f), centre);
  // Rotating after the translation on the right-hand side spins the box about its own centre, not
  // about the world origin.
  return glm::rotate(m, glm::radians(yawDegrees), Vec3(0.0f, 1.0f, 0.0f));
}

engine::NavMeshBuildSource BoxOnFloor(Vec3 centreXZ, Vec3 size, int area, float yawDegrees) {
  // The y of centreXZ is ignored; half the height puts the bottom at 0.
  Vec3 centre{centreXZ.x, size.y * 0.5f, centreXZ.z};
  return engine::NavMeshBuildSource::Box(Pose(centre, yawDegrees), size, area);
}

engine::NavMeshBuildSource FloorSlab(float minX, float maxX, float minZ, float maxZ, int area) {
  // The slab is 1 thick, so a centre at -0.5 puts its top at 0.
  Vec3 centre{(minX + maxX) * 0.5f, -0.5f, (minZ + maxZ) * 0.5f};
  return engine::NavMeshBuildSource::Box(Pose(centre), Vec3(maxX - minX, 1.0f, maxZ - minZ), area);
}

std::vector<engine::NavMeshBuildSource> TileGrid(int columns, int rows, float pitch) {
  std::vector<engine::NavMeshBuildSource> tiles;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // With 5 columns of pitch 2 the centres run -4, -2, 0, 2, 4.
      float x = (c - (columns - 1) * 0.5f) * pitch;
      float z = (r - (rows - 1) * 0.5f) * pitch;
      tiles.push_back(FloorSlab(x - pitch * 0.5f, x + pitch * 0.5f, z - pitch * 0.5f, z + pitch * 0.5f));
    }
  }
  return tiles;
}

engine::NavMeshBounds ArenaBounds(float size) {
  engine::NavMeshBounds b;
  b.center = Vec3(0.0f);
  b.size = Vec3(size, 10.0f, size);
  return b;
}

float PathLength(const std::vector<Vec3>& corners) {
  float length = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
  return length;
}

bool PathTouchesFootprint(const std::vector<Vec3>& corners, const engine::NavMeshBuildSource& box, float margin) {
  // In the box's own space a rotated footprint becomes an axis-aligned rectangle. Fewer than two
  // corners make no segment, and the answer is false.
  engine::Mat4 toLocal = glm::inverse(box.transform);
  Vec3 half = box.size * 0.5f;
  for (size_t i = 1; i < corners.size(); ++i) {
    Vec3 a = corners[i - 1], b = corners[i];
    // At least one step, so that two equal corners do not divide by zero below.
    int steps = std::max(1, static_cast<int>(glm::length(b - a) / 0.05f));
    for (int s = 0; s <= steps; ++s) {
      Vec3 p = a + (b - a) * (static_cast<float>(s) / steps);
      // Takes the box centre's height instead of the point's, which leaves only the horizontal
      // offset to count.
      Vec3 local = Vec3(toLocal * engine::Vec4(p.x, box.transform[3].y, p.z, 1.0f));
      float dx = std::abs(local.x) - half.x, dz = std::abs(local.z) - half.z;
      if (margin <= 0.0f) {
        // With a margin of -0.1 a point counts only when it is more than 0.1 inside on both axes.
        if (dx < margin && dz < margin) return true;
        continue;
      }
      // Straight-line distance to the footprint: its clearance is round at the corners.
      float outside = std::hypot(std::max(dx, 0.0f), std::max(dz, 0.0f));
      // Inside the footprint both clamped offsets are 0, so the distance is 0 and any positive
      // margin reports a touch.
      if (outside < margin) return true;
    }
  }
  return false;
}

std::string Describe(const std::vector<Vec3>& corners) {
  std::string text;
  char buffer[48];
  for (Vec3 c : corners) {
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f) ", c.x, c.z);
    text += buffer;
  }
  return text;
}

}  // namespace nav_test
