/*
 * Loads the generated arena into a headless engine next to a map object, has the map build its
 * grid from the pieces, and copies out what the tool needs. That is the list of problems, the
 * written map, its dimensions, the cell of each platform and the boxes of the unbreakable
 * obstacles. Component types have to be registered before the scene loads, and the results are
 * gathered before the engine shuts down.
 */
#include "tools/level_tool/GridBuild.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltinComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "game/level/map/LevelMap.h"
#include "game/level/map/LevelMapComponents.h"
#include "game/level/obstacle/NotBrockenLet.h"
#include "game/level/platform/BasePlatform.h"
#include "game/level/platform/PieceComponents.h"

namespace level_tool {

using nlohmann::json;

GridResult BuildGrid(const json& arena, const std::string& mapType, float size, const std::string& contentDir) {
  engine::EngineSettings settings;
  settings.headless = true;
  settings.contentDir = contentDir;
  engine::Engine engine(settings);
  engine::AssetDatabase assets(contentDir);
  assets.InstallSceneBuilder(engine.Scenes());
  engine::RegisterBuiltinComponents(assets.Registry());
  engine::RegisterPhysicsComponents(assets.Registry());
  // Layer names come with the physics settings and must be known before the pieces load.
  engine::PhysicsWorld physics(engine, engine::PhysicsSettings::Load(assets));
  engine::RegisterRenderComponents(assets.Registry());
  Kelvash::Level::RegisterLevelPieceComponents(assets.Registry());
  Kelvash::Level::RegisterLevelMapComponents(assets.Registry());

  // The map stays switched off: only its grid build runs, nothing of its play.
  json scene = {{"objects", json::array({arena, {{"name", "Map"},
                                                  {"active", false},
                                                  {"components", json::array({{{"type", mapType}, {"Size", size}}})}}})}};
  // The process id keeps tools that run at the same time from overwriting each other's file.
  std::string path = (std::filesystem::temp_directory_path() / ("kelvash-level-tool-" + std::to_string(::getpid()) + ".json")).string();
  {
    // The inner block closes the stream, so the text is fully written out before the scene is
    // loaded from it.
    std::ofstream out(path);
    out << scene.dump();
  }
  engine::Scene* loaded = nullptr;
  try {
    loaded = &engine.Scenes().LoadScene(path);
  } catch (...) {
    // The temporary file is removed on failure as well, and the loader's own error is passed on.
    std::filesystem::remove(path);
    throw;
  }
  std::filesystem::remove(path);

  auto* map = loaded->Find("Map")->GetComponent<Kelvash::Level::LevelMap>();
  Kelvash::Level::MapBuildReport report = map->SetMap();
  GridResult result;
  // Only a map that was not built stops the tool here; problems found in a built one are returned
  // to the caller.
  if (!report.built) throw std::runtime_error("the layout has no tile");
  for (const auto& problem : report.problems) result.problems.push_back(problem.Describe());
  result.map = Kelvash::Level::WriteLevelMap(*map);
  result.rows = map->CountX();
  result.columns = map->CountY();
  // Cells are stored by column, and the inner limit is that column's own length, so columns may
  // differ in length. The pair is kept as row, then column.
  for (int c = 0; c < map->CountY(); ++c)
    for (int r = 0; r < static_cast<int>(map->Columns[static_cast<size_t>(c)].Rows.size()); ++r)
      if (const auto* cell = map->Item(r, c); cell && cell->Platform) {
        result.cellOf[cell->Platform->Name()] = {r, c};
        // The cast gives null for a cell without an added object and for an object of another
        // type, and both are skipped below.
        const auto* let = dynamic_cast<const Kelvash::Level::NotBrockenLet*>(cell->AddObject);
        const engine::BoxCollider* box = let ? let->GetComponentInChildren<engine::BoxCollider>(true) : nullptr;
        if (!box) continue;
        const engine::Vec3 centre = let->GetTransform().Position() + box->Center();
        const engine::Vec3 size = box->Size();
        // The order is name, centre x and z, extent along x and z, and the height last.
        result.unbreakable.push_back({let->GetGameObject().Name(), centre.x, centre.z, size.x, size.z, size.y});
      }
  engine.Shutdown();
  return result;
}

}  // namespace level_tool
