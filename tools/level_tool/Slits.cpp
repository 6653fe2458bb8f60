#include "tools/level_tool/Slits.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

namespace level_tool {

using nlohmann::json;

namespace {

struct Footprint {
  float width = 0.0f, depth = 0.0f, height = 0.0f;  // box size along x, z, y
};

struct Placed {
  json* object = nullptr;
  float x = 0.0f, z = 0.0f;
  Footprint box;
};

// The box of an unbreakable obstacle prefab: a NotBrockenLet and a BoxCollider on its
// root. Anything else (breakable crates, tiles, decorations) has no slits to fill.
std::optional<Footprint> UnbreakableBox(const std::string& prefab, const std::string& contentDir) {
  std::ifstream in(std::filesystem::path(contentDir) / "prefabs" / (prefab + ".json"));
  if (!in) return std::nullopt;
  const json root = json::parse(in, nullptr, false);
  if (!root.is_object() || !root.contains("components")) return std::nullopt;
  bool unbreakable = false;
  std::optional<Footprint> box;
  for (const json& c : root["components"]) {
    const std::string type = c.value("type", "");
    if (type == "NotBrockenLet") unbreakable = true;
    if (type == "BoxCollider" && !box && c.contains("size"))
      box = Footprint{c["size"][0].get<float>(), c["size"][2].get<float>(), c["size"][1].get<float>()};
  }
  return unbreakable ? box : std::nullopt;
}

// A filler between `a` and its neighbour `b` along x (alongX) or z, as a child of `a`.
void Fill(Placed& a, const Placed& b, bool alongX, float gap) {
  const float across = std::min(alongX ? a.box.depth : a.box.width, alongX ? b.box.depth : b.box.width);
  const float height = std::min(a.box.height, b.box.height);
  const float reach = gap + 0.1f;  // into both boxes a little, so no seam is left
  const float ox = alongX ? (b.x - a.x) / 2.0f : 0.0f;
  const float oz = alongX ? 0.0f : (b.z - a.z) / 2.0f;
  json filler = {{"name", "Slit"},
                 {"layer", "Obstacle"},
                 {"position", {ox, 0.0f, oz}},
                 {"components",
                  json::array({{{"type", "BoxCollider"},
                                {"size", {alongX ? reach : across, height, alongX ? across : reach}},
                                {"center", {0.0f, height / 2.0f, 0.0f}}}})}};
  (*a.object)["children"].push_back(std::move(filler));
}

}  // namespace

void FillSlits(json& arena, const std::string& contentDir) {
  std::map<std::string, std::optional<Footprint>> boxes;
  std::vector<Placed> placed;
  for (json& child : arena["children"]) {
    if (!child.contains("prefab") || !child.contains("position")) continue;
    const std::string prefab = child["prefab"];
    auto [it, fresh] = boxes.try_emplace(prefab);
    if (fresh) it->second = UnbreakableBox(prefab, contentDir);
    if (!it->second) continue;
    placed.push_back({&child, child["position"][0].get<float>(), child["position"][2].get<float>(), *it->second});
  }
  constexpr float kSameLine = 0.01f;
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j) {
      Placed& a = placed[i];
      Placed& b = placed[j];
      const float dx = std::abs(b.x - a.x), dz = std::abs(b.z - a.z);
      if (dz < kSameLine && dx > kSameLine) {
        const float gap = dx - (a.box.width + b.box.width) / 2.0f;
        if (gap > 0.0f && gap < kFilledSlit) Fill(a, b, true, gap);
      } else if (dx < kSameLine && dz > kSameLine) {
        const float gap = dz - (a.box.depth + b.box.depth) / 2.0f;
        if (gap > 0.0f && gap < kFilledSlit) Fill(a, b, false, gap);
      }
    }
}

}  // namespace level_tool
