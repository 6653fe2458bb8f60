#include "tools/level_tool/Slits.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace level_tool {

using nlohmann::json;

namespace {

// A filler between `a` and its neighbour `b` along x (alongX) or z, placed in `a`'s axes.
json Filler(const ObstacleBox& a, const ObstacleBox& b, bool alongX, float gap) {
  const float across = std::min(alongX ? a.depth : a.width, alongX ? b.depth : b.width);
  const float height = std::min(a.height, b.height);
  const float reach = gap + 0.1f;  // into both boxes a little, so no seam is left
  const float ox = alongX ? (b.x - a.x) / 2.0f : 0.0f;
  const float oz = alongX ? 0.0f : (b.z - a.z) / 2.0f;
  return {{"name", "Slit"},
          {"layer", "Obstacle"},
          {"position", {ox, 0.0f, oz}},
          {"components",
           json::array({{{"type", "BoxCollider"},
                         {"size", {alongX ? reach : across, height, alongX ? across : reach}},
                         {"center", {0.0f, height / 2.0f, 0.0f}}}})}};
}

}  // namespace

void FillSlits(json& arena, const std::vector<ObstacleBox>& boxes) {
  std::map<std::string, json*> byName;
  std::map<std::string, size_t> order;
  size_t index = 0;
  for (json& child : arena["children"])
    if (child.contains("name")) {
      const std::string name = child["name"];
      order[name] = index++;
      byName[name] = &child;
    }
  // In the arena's own order, so that of two neighbours the one written first holds the filler.
  std::vector<ObstacleBox> obstacles = boxes;
  std::sort(obstacles.begin(), obstacles.end(),
            [&order](const ObstacleBox& a, const ObstacleBox& b) { return order[a.name] < order[b.name]; });
  constexpr float kSameLine = 0.01f;
  for (size_t i = 0; i < obstacles.size(); ++i)
    for (size_t j = i + 1; j < obstacles.size(); ++j) {
      const ObstacleBox& a = obstacles[i];
      const ObstacleBox& b = obstacles[j];
      const float dx = std::abs(b.x - a.x), dz = std::abs(b.z - a.z);
      const bool alongX = dz < kSameLine && dx > kSameLine;
      const bool alongZ = dx < kSameLine && dz > kSameLine;
      if (!alongX && !alongZ) continue;
      const float gap = alongX ? dx - (a.width + b.width) / 2.0f : dz - (a.depth + b.depth) / 2.0f;
      auto owner = byName.find(a.name);
      if (gap > 0.0f && gap < kFilledSlit && owner != byName.end())
        (*owner->second)["children"].push_back(Filler(a, b, alongX, gap));
    }
}

}  // namespace level_tool
