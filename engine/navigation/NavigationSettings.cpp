/*
 * Turns settings JSON into agent build settings, area costs and a swap delay. Reading starts from
 * the defaults and overwrites what the JSON gives, so a short file is valid. The first bad value
 * throws ContentError with its path, such as /agentTypes/0/agentRadius, so the caller gets no
 * half-read settings.
 */
#include "engine/navigation/NavigationSettings.h"

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"

namespace engine {

using nlohmann::json;

namespace {

float PositiveNumber(const json& v, const std::string& file, const std::string& path) {
  if (!v.is_number() || v.get<double>() <= 0.0) throw ContentError(file, path, "expected a positive number");
  return v.get<float>();
}

// An absent key leaves `out` at its default; a key that is present must hold a positive number, so
// null or 0 throws.
void ReadNumber(const json& agent, const char* key, float& out, const std::string& file, const std::string& path) {
  if (auto it = agent.find(key); it != agent.end()) out = PositiveNumber(*it, file, path + "/" + key);
}

NavMeshBuildSettings ReadAgent(const json& agent, const std::string& file, const std::string& path) {
  if (!agent.is_object()) throw ContentError(file, path, "expected an object");
  NavMeshBuildSettings s;
  // The id alone is required, because a default could silently collide with another entry.
  auto id = agent.find("agentTypeId");
  if (id == agent.end() || !id->is_number_integer()) throw ContentError(file, path + "/agentTypeId", "expected an integer");
  s.agentTypeId = id->get<int>();
  ReadNumber(agent, "agentRadius", s.agentRadius, file, path);
  ReadNumber(agent, "agentHeight", s.agentHeight, file, path);
  ReadNumber(agent, "agentClimb", s.agentClimb, file, path);
  ReadNumber(agent, "agentSlope", s.agentSlope, file, path);
  ReadNumber(agent, "voxelSize", s.voxelSize, file, path);
  ReadNumber(agent, "voxelHeight", s.voxelHeight, file, path);
  ReadNumber(agent, "mergeRegionArea", s.mergeRegionArea, file, path);
  ReadNumber(agent, "maxEdgeLength", s.maxEdgeLength, file, path);
  ReadNumber(agent, "maxSimplificationError", s.maxSimplificationError, file, path);
  ReadNumber(agent, "tileSize", s.tileSize, file, path);
  // Read apart from the others because 0 is legal here (it keeps every island) and PositiveNumber
  // would reject it.
  if (auto it = agent.find("minRegionArea"); it != agent.end()) {
    if (!it->is_number() || it->get<double>() < 0.0)
      throw ContentError(file, path + "/minRegionArea", "expected a number of at least 0");
    s.minRegionArea = it->get<float>();
  }
  if (auto it = agent.find("buildThreads"); it != agent.end()) {
    if (!it->is_number_integer() || it->get<int>() < 1)
      throw ContentError(file, path + "/buildThreads", "expected an integer of at least 1");
    s.buildThreads = it->get<int>();
  }
  return s;
}

}  // namespace

NavigationSettings NavigationSettings::FromJson(const json& root, const std::string& file) {
  NavigationSettings s;
  if (!root.is_object()) throw ContentError(file, "", "expected an object");
  if (auto it = root.find("agentTypes"); it != root.end()) {
    if (!it->is_array()) throw ContentError(file, "/agentTypes", "expected an array of agent types");
    for (size_t i = 0; i < it->size(); ++i) {
      std::string path = "/agentTypes/" + std::to_string(i);
      NavMeshBuildSettings agent = ReadAgent((*it)[i], file, path);
      // Ids must be unique in the list. The error path names the later of the two entries.
      for (const auto& other : s.agentTypes)
        if (other.agentTypeId == agent.agentTypeId)
          throw ContentError(file, path + "/agentTypeId", "agent type " + std::to_string(agent.agentTypeId) + " is listed twice");
      s.agentTypes.push_back(agent);
    }
  }
  if (auto it = root.find("areaCosts"); it != root.end()) {
    if (!it->is_object()) throw ContentError(file, "/areaCosts", "expected an object of area numbers to costs");
    for (auto& [key, value] : it->items()) {
      std::string path = "/areaCosts/" + key;
      int area = -1;
      try {
        size_t used = 0;
        area = std::stoi(key, &used);
        // stoi stops at the first character that does not fit: "4x" gives 4 with `used` 1 against
        // a key size of 2, so the key is refused.
        if (used != key.size()) area = -1;
      } catch (const std::exception&) {
        // Text without a leading number, or one too large for int, makes stoi throw; -1 sends it
        // to the same range error below.
        area = -1;
      }
      if (area < 0 || area >= NavMeshAreas::Count) throw ContentError(file, path, "area numbers are 0..15");
      // Areas that are not listed keep the cost set by the constructor.
      s.areaCosts[static_cast<size_t>(area)] = PositiveNumber(value, file, path);
    }
  }
  if (auto it = root.find("deterministicSwapDelayFrames"); it != root.end()) {
    if (!it->is_number_integer() || it->get<int>() < 0)
      throw ContentError(file, "/deterministicSwapDelayFrames", "expected a non-negative integer");
    s.deterministicSwapDelayFrames = it->get<uint32_t>();
  }
  return s;
}

NavigationSettings NavigationSettings::Load(const AssetDatabase& assets) {
  // Without the file there are no agent types, just default costs and delay. A file that exists
  // must pass the checks in FromJson.
  if (!assets.ContentExists(kContentPath)) return NavigationSettings();
  return FromJson(assets.LoadJson(kContentPath), kContentPath);
}

}  // namespace engine
