// Map tiles: the flash, switching off and sinking, SetDefault, and what a tile
// gives the navigation mesh.
#include <cmath>

#include "engine/math/MathUtils.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/platform/GroundPlatform.h"
#include "game/level/platform/WaterPlatform.h"
#include "tests/game/level/PlatformFixture.h"

namespace level_tests {
namespace {

using engine::Vec3;
using Kelvash::Level::BasePlatform;
using Kelvash::Level::GroundPlatform;
using Kelvash::Level::WaterPlatform;

// Loads one ground tile and one water tile from the text below, drives them through their destroy
// animation and reads back colour, collider, height and navigation state. SetAnimDestroy starts a
// sequence that advances as the world is stepped: a warning flash, the switch-off, then the
// sinking that ends with the object inactive. SetDefault undoes that sequence. The ground tile
// carries an uneven scale and a 30 degree turn, so its pivot height and navigation box come out
// right only if the transform is applied.
constexpr const char* kTiles = R"(
  { "name": "Ground", "layer": "Tile", "position": [2, 0, 3], "scale": [2, 0.5, 2], "rotation": [0, 30, 0],
    "components": [ {"type": "GroundPlatform", "Pivot": "Ground/Top"},
                    {"type": "BoxCollider", "center": [0, -0.5, 0], "size": [1, 1, 1]} ],
    "children": [ {"name": "Top", "position": [0, 0.5, 0]},
                  {"name": "Look", "components": [ {"type": "MeshRenderer", "mesh": "Box", "color": "#40c060"} ]} ] },
  { "name": "Water", "position": [4, 0, 3],
    "components": [ {"type": "WaterPlatform"}, {"type": "MeshRenderer", "mesh": "Box", "color": "#3080f0"} ] })";

class Tiles : public PiecesTest {
 protected:
  // The scene is declared before the two tiles, so it is initialised first and the lookups run on
  // a loaded scene.
  Tiles() : scene(LoadObjects(kTiles)), ground(Find<GroundPlatform>(scene, "Ground")),
            water(Find<WaterPlatform>(scene, "Water")) {}
  engine::BoxCollider& Box() { return *ground.GetComponent<engine::BoxCollider>(); }
  // The alpha of the current colour serves as the flash amount, from 0 at rest to 1 for full
  // white.
  float Flash(const BasePlatform& tile) const { return tile.CurrentColor().a; }

  engine::Scene& scene;
  GroundPlatform& ground;
  WaterPlatform& water;
};

TEST_F(Tiles, WakingTakesTheRendererColliderAndStartPositionAndStandsAtThePivot) {
  EXPECT_EQ(ground.MeshRenderer, scene.Find("Ground/Look")->GetComponent<engine::MeshRenderer>());
  EXPECT_EQ(ground.Collider.Get(), &Box());
  EXPECT_TRUE(ground.IsActive());
  EXPECT_TRUE(ground.ExistsNavMeshBuild());
  // Top sits at local height 0.5 under a vertical scale of 0.5, which gives 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(ground.GetPosition().y, 0.25f, 1e-5f) << "the pivot's world position";
  EXPECT_EQ(water.GetPosition(), Vec3(4, 0, 3)) << "no pivot: the tile's own position";
  // The start position is that of the tile's own transform, not of the pivot, so its height is 0
  // and not 0.25.
  EXPECT_EQ(ground.StartPosition(), Vec3(2, 0, 3));
}

TEST_F(Tiles, AWarningAboveOneSecondFlashesToWhiteInTheFirstSecondAndStaysWhiteWhileStillSolid) {
  // Both are taken before the flash so that the end of the test can tell a changed or swapped
  // material from the untouched one.
  const auto material = ground.MeshRenderer->SharedMaterial();
  const engine::Vec4 materialColor = material->Color();
  ground.SetAnimDestroy(3.0f);
  EXPECT_FLOAT_EQ(Flash(ground), 0.0f) << "the first frame shows the resting colour";
  struct Check {
    int frames;  // since the call
    float flash;
    bool solid;
  };
  int stepped = 0;
  // A frame lasts 0.02 s, so 25 frames give a flash of 0.5 and 50 give 1.0. The 3 s warning ends
  // near frame 150, and the checks at 149 and 152 stand on either side of it.
  for (const Check& c : {Check{1, 0.02f, true}, Check{25, 0.5f, true}, Check{50, 1.0f, true},
                         Check{100, 1.0f, true}, Check{149, 1.0f, true}, Check{152, 1.0f, false}}) {
    // Frame counts run from the call, so just the difference is stepped: 1, 24, 25, 50, 49 and
    // then 3.
    world.Step(c.frames - stepped);
    stepped = c.frames;
    EXPECT_NEAR(Flash(ground), c.flash, 1e-4f) << "after " << c.frames << " frames";
    EXPECT_EQ(Box().Enabled(), c.solid) << "after " << c.frames << " frames";
    EXPECT_EQ(ground.IsActive(), c.solid) << "after " << c.frames << " frames";
  }
  EXPECT_EQ(ground.MeshRenderer->SharedMaterial(), material) << "a property block, never a material copy";
  EXPECT_EQ(material->Color(), materialColor);
}

TEST_F(Tiles, NoWarningSwitchesOffAtOnceAndTheTileSinksAndGoesAboutFourSecondsLater) {
  for (BasePlatform* tile : {static_cast<BasePlatform*>(&ground), static_cast<BasePlatform*>(&water)}) {
    const float startY = tile->GetTransform().LocalPosition().y;
    tile->SetAnimDestroy(0.0f);
    // The water tile was loaded without a box collider and gives no navigation source, so these
    // two checks apply to the ground tile alone.
    if (tile == &ground) {
      EXPECT_FALSE(Box().Enabled()) << "switched off on the first frame";
      EXPECT_FALSE(ground.ExistsNavMeshBuild());
    }
    EXPECT_FLOAT_EQ(Flash(*tile), 0.0f) << "no flash at all";
    world.StepSeconds(3.9f);
    ASSERT_TRUE(tile->GetGameObject().ActiveSelf());
    EXPECT_LT(tile->GetTransform().LocalPosition().y, startY - 7.0f) << "close to 8 units down";
    // At 3.9 s the tile must still be short of its full depth, which shows that the sinking is
    // spread over the time and does not end early.
    EXPECT_GT(tile->GetTransform().LocalPosition().y, startY - BasePlatform::kSinkDepth);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(tile->GetGameObject().ActiveSelf());
  }
}

TEST_F(Tiles, SetDefaultBringsAFallenTileBackToRest) {
  ground.SetAnimDestroy(1.0f);
  // One second of warning and about four of sinking end near 5 s, so 5.5 s leaves the tile
  // switched off.
  world.StepSeconds(5.5f);
  ASSERT_FALSE(ground.GetGameObject().ActiveSelf());
  ground.SetDefault();
  EXPECT_TRUE(ground.GetGameObject().ActiveSelf());
  EXPECT_EQ(ground.GetTransform().LocalPosition(), Vec3(2, 0, 3));
  EXPECT_FLOAT_EQ(Flash(ground), 0.0f);
  EXPECT_TRUE(Box().Enabled());
  EXPECT_TRUE(ground.IsActive());
  EXPECT_TRUE(ground.ExistsNavMeshBuild());
}

TEST_F(Tiles, AGroundTileGivesItsBoxInWorldSpaceWalkableOrAboutToFall) {
  for (const bool walk : {true, false}) {
    const engine::NavMeshBuildSource source = ground.GetNavMeshBuildSource(walk);
    EXPECT_EQ(source.shape, engine::NavMeshSourceShape::Box);
    EXPECT_EQ(source.area, walk ? engine::NavMeshAreas::Walkable : engine::NavMeshAreas::AboutToFall);
    // Column 3 of the matrix holds the translation. The box centre of -0.5 times the vertical
    // scale of 0.5 gives -0.25.
    const Vec3 centre(source.transform[3]);
    EXPECT_NEAR(centre.x, 2.0f, 1e-5f);
    EXPECT_NEAR(centre.y, -0.25f, 1e-5f) << "the box centre, scaled";
    EXPECT_NEAR(centre.z, 3.0f, 1e-5f);
    // The tile's scale goes into the size, 1 * 2 here, and so must stay out of the matrix, or it
    // would count twice.
    EXPECT_NEAR(source.size.x, 2.0f, 1e-5f);
    EXPECT_NEAR(source.size.y, 0.5f, 1e-5f);
    EXPECT_NEAR(source.size.z, 2.0f, 1e-5f);
    const Vec3 right(source.transform[0]);
    EXPECT_NEAR(glm::length(right), 1.0f, 1e-5f) << "unit scale";
    const Vec3 expected = engine::Rotation::Euler(0, 30, 0) * Vec3(1, 0, 0);
    // Both vectors have unit length, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(glm::dot(right, expected), 1.0f, 1e-5f) << "the collider's world rotation";
  }
  EXPECT_EQ(dynamic_cast<Kelvash::Level::INavMeshObj*>(static_cast<BasePlatform*>(&water)), nullptr)
      << "water adds nothing to the navigation mesh";
}

}  // namespace
}  // namespace level_tests
