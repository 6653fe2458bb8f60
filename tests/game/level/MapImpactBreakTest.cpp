// What breaks a breakable obstacle in the levels: a fighter's body crashing into it
// fast enough.
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/level/map/LevelMapComponents.h"
#include "game/level/obstacle/BrokenLet.h"
#include "tests/game/level/PlatformFixture.h"

namespace level_tests {
namespace {

class ImpactBreak : public PiecesTest {
 protected:
  ImpactBreak() { Kelvash::Level::RegisterLevelMapComponents(world.Registry()); }

  // A crate at the origin and a ball thrown at it along x from 3 units away.
  bool Breaks(float speed, bool isFighter) {
    std::string ball = std::string(R"({ "name": "Ball", "position": [-3, 0.5, 0], "components": [)") +
                       (isFighter ? R"({"type": "CharacterUnit"},)" : "") +
                       R"({"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.4} ] })";
    engine::Scene& scene = LoadObjects(R"({ "name": "Crate", "components": [
        {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0.5, 0]}, {"type": "BrokenLet"},
        {"type": "LetImpactBreaker"} ] },)" + ball, "Impact" + std::to_string(++_scenes));
    world.Step();
    Find<engine::Rigidbody>(scene, "Ball").SetVelocity(engine::Vec3(speed, 0, 0));
    world.Step(40);
    bool broken = Find<Kelvash::Level::BrokenLet>(scene, "Crate").IsBroken();
    world.Scenes().UnloadScene(scene);
    return broken;
  }

 private:
  int _scenes = 0;
};

TEST_F(ImpactBreak, AFighterDashingIntoACrateBreaksItAWalkDoesNotNorDoesAnythingElse) {
  struct Case {
    float speed;
    bool fighter;
    bool breaks;
  };
  const Case cases[] = {{11.0f, true, true}, {9.0f, true, true}, {5.0f, true, false}, {14.0f, false, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Breaks(c.speed, c.fighter), c.breaks) << c.speed << " m/s, fighter " << c.fighter;
}

}  // namespace
}  // namespace level_tests
