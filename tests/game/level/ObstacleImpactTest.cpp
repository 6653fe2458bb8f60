// What breaks a breakable obstacle in the levels: a fighter slamming into it fast
// enough (a dash, a knock-back), never one walking into it.
#include "engine/physics/Rigidbody.h"
#include "game/level/obstacle/BrokenLet.h"
#include "tests/game/level/PlatformFixture.h"

namespace level_tests {
namespace {

using engine::Vec3;
using Kelvash::Level::BrokenLet;

class Impact : public PiecesTest {
 protected:
  /// A crate stack and a fighter body 3 units to its left running at it; each case
  /// on a lane of its own.
  bool Broken(float speed, bool fighter = true) {
    const std::string lane = std::to_string(10 * made);
    engine::Scene& scene = LoadObjects(std::string(R"(
      { "name": "Crates", "prefab": "level/CrateStack", "position": [0, 0, )") + lane + R"(] },
      { "name": "Runner", "layer": "Fighter", "position": [-3, 0, )" + lane + R"(],
        "components": [ {"type": "Rigidbody", "useGravity": false},
                        {"type": "CapsuleCollider", "radius": 0.35, "height": 1.2, "center": [0, 0.6, 0]})" +
                                       (fighter ? R"(, {"type": "CharacterUnit"})" : "") + "] }",
                                       "Impact" + std::to_string(++made));
    world.Step();
    scene.Find("Runner")->GetComponent<engine::Rigidbody>()->SetVelocity(Vec3(speed, 0, 0));
    world.StepSeconds(1.0f);
    return Find<BrokenLet>(scene, "Crates").IsBroken();
  }
  int made = 0;
};

TEST_F(Impact, AFighterBreaksACrateStackOnlyWhenItSlamsIntoItFastEnough) {
  struct Case {
    float speed;
    bool fighter;
    bool broken;
  };
  for (const Case& c : {Case{5.0f, true, false},     // running
                        Case{11.0f, true, true},     // dashing
                        Case{11.0f, false, false}})  // a loose body, no fighter
    EXPECT_EQ(Broken(c.speed, c.fighter), c.broken) << c.speed << " units/s, fighter " << c.fighter;
}

TEST_F(Impact, ABrokenCrateStackIsNoWallAFighterRunsThroughWhereItStood) {
  ASSERT_TRUE(Broken(11.0f));
  engine::Scene& scene = LoadObjects(R"(
      { "name": "Walker", "layer": "Fighter", "position": [-3, 0, 0],
        "components": [ {"type": "Rigidbody", "useGravity": false},
                        {"type": "CapsuleCollider", "radius": 0.35, "height": 1.2, "center": [0, 0.6, 0]},
                        {"type": "CharacterUnit"} ] })",
                                     "Walk");
  world.Step();
  auto* walker = scene.Find("Walker")->GetComponent<engine::Rigidbody>();
  // Running pace: it would not break a standing stack, so only a missing box lets it by.
  for (int i = 0; i < 100; ++i) {
    walker->SetVelocity(Vec3(5.0f, 0, 0));
    world.Step();
  }
  EXPECT_GT(walker->GetTransform().Position().x, 2.0f) << "it ran past the stack's cell";
}

}  // namespace
}  // namespace level_tests
