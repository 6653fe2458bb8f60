// Boxes: bursting away from the hit, the weapon dropped and the reset; the glove
// a box returns is only ever the one it placed.
#include "engine/math/MathUtils.h"
#include "engine/physics/Rigidbody.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "game/character/CharacterUnit.h"
#include "game/character/GloveItem.h"
#include "game/character/ability/HealthAbility.h"
#include "game/level/obstacle/Box.h"
#include "game/level/thing/ThingConfig.h"
#include "game/level/thing/ThingManager.h"
#include "tests/game/level/PlatformFixture.h"

namespace level_tests {
namespace {

using engine::Vec3;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Ability::Damage;
using Kelvash::Character::Ability::HealthAbility;
using Kelvash::Items::GloveItem;
using Kelvash::Level::Box;

// The object paths carry the box's own name, so two boxes in one scene find their own Full and
// Parts. The fragments are 0.5 wide and centred 0.25 to either side, so together they span one
// unit in x. Gravity is off for them, so it adds nothing to the velocities the tests read.
std::string BoxObject(const std::string& name, float x) {
  return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0, 0],
    "components": [ {"type": "CharacterUnit"}, {"type": "HealthAbility", "startHealth": 10},
                    {"type": "BoxCollider", "center": [0, 0.5, 0]},
                    {"type": "Box", "MainCollider": ")" + name + R"(", "FullObject": ")" + name + R"(/Full",
                     "PartObject": ")" + name + R"(/Parts", "TimeDestroy": 3,
                     "Parts": [")" + name + R"(/Parts/A", ")" + name + R"(/Parts/B"]} ],
    "children": [ {"name": "Full"},
                  {"name": "Parts", "children": [
                    {"name": "A", "position": [-0.25, 0.25, 0], "layer": "Debris",
                     "components": [ {"type": "Rigidbody", "mass": 0.2, "useGravity": false},
                                     {"type": "BoxCollider", "size": [0.5, 0.5, 1]} ]},
                    {"name": "B", "position": [0.25, 0.25, 0], "layer": "Debris",
                     "components": [ {"type": "Rigidbody", "mass": 0.2, "useGravity": false},
                                     {"type": "BoxCollider", "size": [0.5, 0.5, 1]} ]} ]} ] })";
}

class Boxes : public PiecesTest {
 protected:
  Boxes()
      : config(Kelvash::Thing::ThingConfig::FromContent(world.Assets())),
        manager(config),
        scene(LoadObjects(BoxObject("Crate", 0.0f) + "," + BoxObject("Other", 5.0f))),
        crate(Find<Box>(scene, "Crate")),
        other(Find<Box>(scene, "Other")) {
    crate.SetThingManager(&manager);
    other.SetThingManager(&manager);
    world.Step();
  }
  // One hit is enough: 100 damage against a start health of 10. The position passed in is where
  // the hit comes from, and the burst pushes the fragments away from it. A failed ASSERT here
  // leaves Kill but not the calling test, which runs on.
  static void Kill(Box& box, Vec3 from) {
    Damage damage;
    damage.SourcePosition = from;
    damage.DamageValue = 100.0f;
    ASSERT_TRUE(box.Unit()->GetAbility<HealthAbility>()->Damage(damage));
  }
  // Index 0 is fragment A on the low x side and 1 is B, the order of "Parts" in the scene text; i
  // must be 0 or 1.
  engine::Rigidbody& Part(Box& box, int i) { return *box.Parts[static_cast<size_t>(i)]; }

  // Members initialise in this order, whatever order the constructor lists: the manager needs the
  // config, and the two boxes are looked up in the loaded scene.
  Kelvash::Thing::ThingConfig config;
  Kelvash::Thing::ThingManager manager;
  engine::Scene& scene;
  Box& crate;
  Box& other;
};

TEST_F(Boxes, AnIntactBoxShowsItsWholeLookWithKinematicFragmentsAndItsColliderOn) {
  EXPECT_FALSE(crate.IsBurst());
  EXPECT_TRUE(crate.FullObject->ActiveSelf());
  EXPECT_FALSE(crate.PartObject->ActiveSelf());
  EXPECT_TRUE(crate.MainCollider->Enabled());
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(Part(crate, i).IsKinematic());
}

TEST_F(Boxes, AKilledBoxBurstsAwayFromTheHitDropsAWeaponAndIsWholeAgainAfterItSwitchesOff) {
  // The source lies at x = -3 and the box at x = 0, so away from the hit means +x with no z part.
  Kill(crate, Vec3(-3, 1, 0));
  EXPECT_TRUE(crate.IsBurst());
  EXPECT_FALSE(crate.MainCollider->Enabled());
  EXPECT_FALSE(crate.FullObject->ActiveSelf());
  EXPECT_TRUE(crate.PartObject->ActiveSelf());
  GloveItem* glove = crate.Glove();
  ASSERT_NE(glove, nullptr);
  EXPECT_EQ(glove->GetTransform().Position(), Vec3(0, 0, 0)) << "where the box stood";
  // The fragments' velocities are read after some physics steps, not straight after the burst.
  world.Step(10);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(Part(crate, i).IsKinematic());
    EXPECT_GT(Part(crate, i).Velocity().x, 0.1f) << "pushed away from the hit along +x";
    EXPECT_NEAR(Part(crate, i).Velocity().z, 0.0f, 1e-3f);
  }
  // Together with the ten steps above this passes the TimeDestroy of 3 seconds, counted from the
  // burst.
  world.StepSeconds(3.0f);
  EXPECT_FALSE(crate.GetGameObject().ActiveSelf()) << "off TimeDestroy seconds after the burst";
  EXPECT_FALSE(glove->GetGameObject().ActiveSelf()) << "the untaken weapon went with it";
  EXPECT_FALSE(crate.IsBurst());
  EXPECT_TRUE(crate.FullObject->ActiveSelf());
  EXPECT_TRUE(crate.MainCollider->Enabled());
  // The crate stands at the origin, so these are also the fragments' places in the scene text: the
  // reset undoes the flight.
  EXPECT_EQ(Part(crate, 0).GetTransform().Position(), Vec3(-0.25f, 0.25f, 0));
  EXPECT_EQ(Part(crate, 1).GetTransform().Rotation(), engine::QuatIdentity);
  EXPECT_TRUE(Part(crate, 1).IsKinematic());
}

// The source shares the box's x and z, so there is no horizontal direction to push along. The
// check also guards the zero-length case: a NaN velocity from normalising such a vector would fail
// EXPECT_NEAR.
TEST_F(Boxes, AHitFromStraightAboveDropsTheFragmentsWithoutAPush) {
  Kill(crate, Vec3(0, 3, 0));
  world.Step(10);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(Part(crate, i).Velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Part(crate, i).Velocity().z, 0.0f, 1e-4f);
  }
}

TEST_F(Boxes, ABoxForgetsAReturnedGloveAndNeverTakesBackAnotherBoxsGlove) {
  Kill(crate, Vec3(-3, 0, 0));
  GloveItem* glove = crate.Glove();
  ASSERT_NE(glove, nullptr);
  // Two of the crate's three seconds pass, so it is still burst and switched on when its glove
  // goes back.
  world.StepSeconds(2.0f);
  glove->Deactivate();  // picked up
  EXPECT_EQ(crate.Glove(), nullptr) << "forgotten once it went back";
  Kill(other, Vec3(8, 0, 0));
  ASSERT_EQ(other.Glove(), glove) << "the pool hands the same copy to the other box";
  // This brings the crate to 3.1 seconds, past its TimeDestroy, while the other box is 1.1 seconds
  // into its own. A crate still holding the old pointer would switch off the glove the other box
  // now shows.
  world.StepSeconds(1.1f);
  ASSERT_FALSE(crate.GetGameObject().ActiveSelf());
  EXPECT_TRUE(glove->GetGameObject().ActiveSelf()) << "the first box left the other box's glove alone";
  EXPECT_EQ(other.Glove(), glove);
}

}  // namespace
}  // namespace level_tests
