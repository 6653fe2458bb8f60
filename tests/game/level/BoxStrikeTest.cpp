// The shipped box as a fighter's punch finds it: a striking trigger (the Weapon
// layer, on a fighter's moving body) that reaches the box meets the collider of a
// unit with health, which is what the attack looks for.
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/CollisionDetector.h"
#include "game/character/ability/HealthAbility.h"
#include "tests/game/level/PlatformFixture.h"

namespace level_tests {
namespace {

using engine::Vec3;

class BoxStrike : public PiecesTest {
 public:
  void OnStrike(engine::Collider& other) { struck.push_back(&other); }
 protected:
  std::vector<engine::Collider*> struck;
};

TEST_F(BoxStrike, AStrikingTriggerThatReachesTheBoxMeetsItsUnitsCollider) {
  engine::Scene& scene = LoadObjects(R"(
    { "name": "Box", "prefab": "level/Box" },
    { "name": "Fist", "layer": "Fighter", "position": [-3, 0, 0],
      "components": [ {"type": "Rigidbody", "useGravity": false},
                      {"type": "CapsuleCollider", "radius": 0.35, "height": 1.2, "center": [0, 0.6, 0]} ],
      "children": [ {"name": "Strike", "layer": "Weapon", "position": [0.6, 0.7, 0],
                     "components": [ {"type": "SphereCollider", "radius": 0.3, "isTrigger": true},
                                     {"type": "CollisionDetector"} ]} ] })");
  world.Step();
  scene.Find("Fist/Strike")->GetComponent<CollisionDetector>()->TriggerEnter.Add<&BoxStrike::OnStrike>(this);
  scene.Find("Fist")->GetComponent<engine::Rigidbody>()->SetVelocity(Vec3(6, 0, 0));
  world.StepSeconds(0.5f);
  ASSERT_FALSE(struck.empty());
  auto* unit = struck.front()->GetGameObject().GetComponent<Kelvash::Character::CharacterUnit>();
  ASSERT_NE(unit, nullptr) << "the attack takes its victim from the struck collider's object";
  EXPECT_NE(unit->GetAbility<Kelvash::Character::Ability::HealthAbility>(), nullptr);
}

}  // namespace
}  // namespace level_tests
