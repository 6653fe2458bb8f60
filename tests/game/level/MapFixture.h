#pragma once
// Small maps for the map tests: grids of recording tiles and obstacles placed in a
// headless world with the navigation system running, built by the map's own SetMap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/level/base/INavMeshObj.h"
#include "game/level/base/LocalNavMeshBuilder.h"
#include "game/level/map/HexCubeLevelMap.h"
#include "game/level/map/LevelMap.h"
#include "game/level/obstacle/BaseLet.h"
#include "game/level/platform/BasePlatform.h"
#include "tests/support/TestWorld.h"

namespace map_tests {

using engine::Vec3;
using Kelvash::Level::CellIndex;
using Kelvash::Level::HexCubeLevelMap;
using Kelvash::Level::LevelMap;

/// A ground tile that records the warning times it is given instead of falling.
class RecordingTile : public Kelvash::Level::BasePlatform, public Kelvash::Level::INavMeshObj {
 public:
  std::vector<float> destroyCalls;
  bool standing = true;
  float size = 1.0f;

  void SetAnimDestroy(float time) override { destroyCalls.push_back(time); }
  bool IsActive() const override { return standing; }
  bool ExistsNavMeshBuild() const override { return standing && GetGameObject().ActiveInHierarchy(); }
  engine::NavMeshBuildSource GetNavMeshBuildSource(bool isWalk) const override {
    Vec3 top = GetPosition();
    return engine::NavMeshBuildSource::Box(glm::translate(engine::Mat4(1.0f), top - Vec3(0, 0.25f, 0)),
                                           Vec3(size, 0.5f, size), isWalk ? 0 : engine::NavMeshAreas::AboutToFall);
  }
};

/// A tile that is no navigation contributor, as water is.
class RecordingWater : public Kelvash::Level::BasePlatform {
 public:
  std::vector<float> destroyCalls;
  void SetAnimDestroy(float time) override { destroyCalls.push_back(time); }
};

class RecordingLet : public Kelvash::Level::BaseLet {
 public:
  std::vector<float> destroyCalls;
  void SetDefault() override { SetIsActive(true); }
  void SetAnimDestroy(float time) override { destroyCalls.push_back(time); }
  engine::NavMeshBuildSource GetNavMeshBuildSource(bool) const override {
    return engine::NavMeshBuildSource::Box(glm::translate(engine::Mat4(1.0f), GetPosition() + Vec3(0, 0.5f, 0)),
                                           Vec3(0.6f, 1.0f, 0.6f), engine::NavMeshAreas::NotWalkable);
  }
  bool ExistsNavMeshBuild() const override { return IsActive(); }
  void Knock() { SetIsActive(false); }

 protected:
  void Awake() override { SetIsActive(true); }
};

class MapTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
  engine::NavigationSystem navigation{world.GetEngine(), engine::NavigationSettings::Load(world.Assets())};

  template <class Tile = RecordingTile>
  Tile& AddTile(Vec3 position, std::string name) {
    engine::GameObject& g = world.Spawn(std::move(name));
    g.GetTransform().SetPosition(position);
    return g.AddComponent<Tile>();
  }
  RecordingLet& AddLet(Vec3 position, std::string name) {
    engine::GameObject& g = world.Spawn(std::move(name));
    g.GetTransform().SetPosition(position);
    return g.AddComponent<RecordingLet>();
  }
  /// rows x columns tiles of pitch `size`; tile (r, c) at x = x0 + r size, z = z0 + c size.
  std::vector<std::vector<RecordingTile*>> SquareTiles(int rows, int columns, float size = 1.0f, Vec3 at = Vec3(0.0f)) {
    std::vector<std::vector<RecordingTile*>> tiles(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        auto& t = AddTile(at + Vec3(size * static_cast<float>(r), 0, size * static_cast<float>(c)),
                          "Tile_" + std::to_string(r) + "_" + std::to_string(c));
        t.size = size;
        tiles[static_cast<size_t>(r)].push_back(&t);
      }
    return tiles;
  }
  /// The map (square or hex) on its own object with a navigation builder, not yet built.
  template <class Map = LevelMap>
  Map& AddMap(float size = 1.0f) {
    engine::GameObject& nav = world.Spawn("Navigation");
    auto& builder = nav.AddComponent<Kelvash::Level::LocalNavMeshBuilder>();
    builder.Size = Vec3(60, 10, 60);
    engine::GameObject& g = world.Spawn("Map");
    g.SetActive(false);
    Map& map = g.AddComponent<Map>();
    map.Size = size;
    map.LocalNavMeshBuilder = &builder;
    return map;
  }
  /// Builds the grid and switches the map on (its first, synchronous navigation build).
  template <class Map>
  Kelvash::Level::MapBuildReport Build(Map& map) {
    auto report = map.SetMap();
    map.GetGameObject().SetActive(true);
    return report;
  }
  /// Steps whole frames until `seconds` of game time have passed since now.
  void StepSeconds(float seconds) { world.StepSeconds(seconds); }
};

}  // namespace map_tests
