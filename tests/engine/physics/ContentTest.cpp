// The layer table in content and the physics components in scene files.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/assets/ContentError.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"

namespace physics_tests {
namespace {

// Covers physics content at three levels: the installed layer table, the settings parser and
// components built from scene JSON. The fixture tests read the world and settings that PhysicsTest
// sets up, while the matrix test hands inline JSON straight to PhysicsSettings::FromJson and needs
// no world. Rejected input has to surface as a ContentError whose text tells where the mistake is,
// so those tests search the message for fragments instead of comparing it whole.
TEST_F(PhysicsTest, TheLayerTableNamesTheBuiltInAndTheGamesLayers) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
  for (const char* name : {"DashUnit", "Fighter", "Tile", "Wall", "Item", "KillZone", "RagdollLimb", "Weapon"})
    EXPECT_GE(Layers::NameToLayer(name), 6) << name;
  int dash = Layers::NameToLayer("DashUnit");
  // A dashing fighter still stands on tiles and still dies in kill zones.
  EXPECT_TRUE(physics->LayersCollide(dash, Layers::NameToLayer("Tile")));
  EXPECT_TRUE(physics->LayersCollide(dash, Layers::NameToLayer("KillZone")));
  EXPECT_FALSE(physics->LayersCollide(dash, Layers::NameToLayer("Fighter")));
  EXPECT_TRUE(physics->LayersCollide(Layers::NameToLayer("Fighter"), Layers::NameToLayer("Fighter")));
}

TEST(PhysicsSettingsTest, TheMatrixIsSymmetricAndBadEntriesAreNamedWithTheirPath) {
  // The ignored pairs mix both spellings: names defined in the same document (A is 6, B is 7) and
  // bare layer numbers. The single A-B entry must clear both 6-7 and 7-6, while [7, 7] stops layer
  // 7 from meeting itself and leaves 6-6 at its colliding default.
  auto settings = PhysicsSettings::FromJson(nlohmann::json::parse(R"({
      "layers": {"6": "A", "7": "B"}, "ignoreCollisions": [["A", "B"], [7, 7]]})"),
                                            "physics/x.json");
  EXPECT_FALSE(settings.LayersCollide(6, 7));
  EXPECT_FALSE(settings.LayersCollide(7, 6));
  EXPECT_FALSE(settings.LayersCollide(7, 7));
  EXPECT_TRUE(settings.LayersCollide(6, 6));

  struct Bad {
    const char* json;
    const char* message;
  };
  // One mistake per document: an index past the 32 bits of a layer mask, a name given twice, an
  // undefined name, a pair with one member, and a gravity with two numbers instead of three.
  for (const Bad& bad : {Bad{R"({"layers": {"40": "X"}})", "/layers/40"},
                         Bad{R"({"layers": {"6": "X", "7": "X"}})", "already used"},
                         Bad{R"({"ignoreCollisions": [["Nowhere", "Default"]]})", "unknown layer 'Nowhere'"},
                         Bad{R"({"ignoreCollisions": [["Default"]]})", "/ignoreCollisions/0"},
                         Bad{R"({"gravity": [0, -9.81]})", "/gravity"}}) {
    try {
      PhysicsSettings::FromJson(nlohmann::json::parse(bad.json), "physics/x.json");
      // Reached only when the bad document was accepted. The failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << bad.json;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("physics/x.json"), std::string::npos) << e.what();
    }
  }
}

TEST_F(PhysicsTest, ASceneFileSetsUpBodiesAndCollidersWithTheirFields) {
  Scene& scene = world.LoadSceneText(R"({
    "objects": [
      {"name": "Fighter", "position": [0, 1, 0], "components": [
        {"type": "Rigidbody", "mass": 70, "drag": 0.5, "angularDrag": 2, "useGravity": false,
         "constraints": ["FreezeRotationX", "FreezeRotationZ"]},
        {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 1.8},
        {"type": "SphereCollider", "center": [0, 1.6, 0], "radius": 0.3, "isTrigger": true}
      ]},
      {"name": "Tile", "components": [{"type": "BoxCollider", "size": [2, 0.5, 2], "friction": 0.2}]},
      {"name": "Platform", "components": [{"type": "Rigidbody", "isKinematic": true}]},
      {"name": "Ramp", "components": [{"type": "MeshCollider", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0,1,2]}]}
    ]})");
  GameObject* fighter = scene.Find("Fighter");
  ASSERT_NE(fighter, nullptr);
  auto* body = fighter->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->Mass(), 70.0f);
  EXPECT_FLOAT_EQ(body->Drag(), 0.5f);
  EXPECT_FLOAT_EQ(body->AngularDrag(), 2.0f);
  EXPECT_FALSE(body->UseGravity());
  // The array of names becomes a bitwise OR of flags, so an extra or missing constraint fails the
  // comparison.
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  auto* capsule = fighter->GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->Radius(), 0.4f);
  EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
  EXPECT_TRUE(fighter->GetComponent<SphereCollider>()->IsTrigger());
  GameObject* tile = scene.Find("Tile");
  EXPECT_EQ(tile->GetComponent<BoxCollider>()->Size(), Vec3(2.0f, 0.5f, 2.0f));
  EXPECT_TRUE(scene.Find("Platform")->GetComponent<Rigidbody>()->IsKinematic());
  world.Step(1);
  // Body (capsule), its trigger, the tile and the ramp; the platform has no collider.
  EXPECT_EQ(physics->Stats().objectsInWorld, 4);
  RaycastHit hit;
  // Fighter, tile and ramp all lie under x = z = 0.2. The point is about 0.28 from the capsule's
  // axis, inside its radius of 0.4, and the capsule hangs above the tile, so it is met first.
  ASSERT_TRUE(physics->Raycast(Vec3(0.2f, 5.0f, 0.2f), Vec3(0.0f, -1.0f, 0.0f), hit, 10.0f, PhysicsLayers::AllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.GetCollider()->Name(), "Fighter");
}

TEST_F(PhysicsTest, AnUnknownConstraintNameIsAContentError) {
  try {
    world.LoadSceneText(R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody", "constraints": "FreezeUp"}]}]})");
    FAIL() << "no error";
  } catch (const ContentError& e) {
    // Asks only that the message names the offending field, not the rejected value.
    EXPECT_NE(std::string(e.what()).find("constraints"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace physics_tests
