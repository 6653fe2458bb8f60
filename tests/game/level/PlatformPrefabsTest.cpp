// The shipped arena pieces: every prefab loads, tiles stand with their top at the
// root, the hex tile gives the navigation mesh its prism, and the box bursts.
#include <filesystem>

#include "engine/assets/Prefab.h"
#include "engine/navigation/NavMeshAreas.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/HealthAbility.h"
#include "game/level/obstacle/BaseLet.h"
#include "game/level/obstacle/Box.h"
#include "game/level/platform/GroundPlatform.h"
#include "game/level/platform/WaterPlatform.h"
#include "tests/game/level/PlatformFixture.h"

namespace level_tests {
namespace {

using engine::Vec3;
using Kelvash::Level::GroundPlatform;

class Prefabs : public PiecesTest {};

TEST_F(Prefabs, EveryShippedPieceLoadsAndNamesItsPartsRight) {
  // The folder itself is the list of cases, so a newly added prefab is checked without a change
  // here.
  const std::filesystem::path folder = std::filesystem::path(world.Assets().ContentDir()) / "prefabs" / "level";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The stem drops the file extension, which leaves the name that LoadPrefab takes, such as
    // level/HexTile.
    const std::string name = "level/" + entry.path().stem().string();
    SCOPED_TRACE(name);
    engine::GameObject& piece = engine::Instantiate(*world.Assets().LoadPrefab(name), Vec3(0.0f), engine::QuatIdentity);
    world.Step();
    // Which checks apply depends on the components found; a piece with none of these only has to
    // load and survive a step.
    if (auto* tile = piece.GetComponent<Kelvash::Level::BasePlatform>()) {
      EXPECT_NE(tile->MeshRenderer, nullptr);
      EXPECT_EQ(tile->GetPosition(), Vec3(0.0f)) << "tiles stand on their root";
    }
    if (auto* ground = piece.GetComponent<GroundPlatform>()) {
      ASSERT_TRUE(ground->ExistsNavMeshBuild());
      const auto bounds = ground->Collider->Bounds();
      EXPECT_NEAR(bounds.max.y, 0.0f, 1e-4f) << "the walking surface is at the root";
    }
    if (auto* let = piece.GetComponent<Kelvash::Level::BaseLet>()) EXPECT_TRUE(let->ExistsNavMeshBuild());
    ++count;
  }
  // Without a minimum an almost empty folder would pass, since the loop would have little or
  // nothing to check.
  EXPECT_GE(count, 15);
}

TEST_F(Prefabs, TheHexTileGivesItsPrismToTheNavigationMesh) {
  // Placed away from the origin, so that the corner check below also proves that the source's
  // transform carries the tile's position.
  engine::GameObject& hex = engine::Instantiate(*world.Assets().LoadPrefab("level/HexTile"), Vec3(3, 0, 1), engine::QuatIdentity);
  world.Step();
  const engine::NavMeshBuildSource source = hex.GetComponent<GroundPlatform>()->GetNavMeshBuildSource(true);
  EXPECT_EQ(source.shape, engine::NavMeshSourceShape::Mesh);
  ASSERT_NE(source.mesh, nullptr);
  // Six corners on top and six below.
  EXPECT_EQ(source.mesh->vertices.size(), 12u);
  EXPECT_EQ(source.area, engine::NavMeshAreas::Walkable);
  // Mesh vertices are local to the tile; the 1 in the fourth component makes the matrix apply its
  // translation too. Vertex 0 is a corner of the top face.
  const Vec3 top = Vec3(source.transform * engine::Vec4(source.mesh->vertices[0], 1.0f));
  EXPECT_NEAR(top.y, 0.0f, 1e-4f);
  // Height is left out on both sides, so this is the distance from the tile's axis to its corner.
  EXPECT_NEAR(glm::distance(Vec3(top.x, 0, top.z), Vec3(3, 0, 1)), 1.2f, 1e-3f) << "corner radius 1.2";
}

TEST_F(Prefabs, TheShippedBoxBurstsIntoItsPiecesWhenKilled) {
  engine::GameObject& object = engine::Instantiate(*world.Assets().LoadPrefab("level/Box"), Vec3(0.0f), engine::QuatIdentity);
  world.Step();
  auto* box = object.GetComponent<Kelvash::Level::Box>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Parts.size(), 8u);
  Kelvash::Character::Ability::Damage hit;
  hit.SourcePosition = Vec3(-2, 1, 0);
  hit.DamageValue = 9.0f;
  // The damage goes to the health of the box's unit; the box itself is never told to burst, which
  // shows that it reacts to losing that health.
  auto* health = box->Unit()->GetAbility<Kelvash::Character::Ability::HealthAbility>();
  ASSERT_TRUE(health->Damage(hit));
  EXPECT_FALSE(box->IsBurst()) << "one punch is not enough";
  world.StepSeconds(0.4f);
  // The hit has to be accepted as well: 9 points leave the box whole and 18 in total burst it, so
  // changing its health or this damage can break the test.
  ASSERT_TRUE(health->Damage(hit));
  EXPECT_TRUE(box->IsBurst()) << "two punches of the starting glove's combo are";
  EXPECT_TRUE(box->PartObject->ActiveSelf());
}

}  // namespace
}  // namespace level_tests
