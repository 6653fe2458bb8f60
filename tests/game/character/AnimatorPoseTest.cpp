/*
 * Checks that the pose driver moves a rig's limbs in step with the animator's state. Tests set
 * animator parameters, step the world and read limb positions local to their parents. Poses change
 * over many frames, so the tests keep the extremes over a window of frames rather than picking one
 * moment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/character/ability/FighterPoseDriver.h"
#include "tests/game/character/PosedRig.h"

using Kelvash::Character::FighterPoseDriver;

namespace {

// The shipped rig with a glove's controller, posed by the driver every frame.
struct Rig : ::testing::Test, character_tests::PosedRig {
  void SetUp() override { world.Step(3); }
  engine::Vec3 Local(FighterPoseDriver::Limb limb) const { return driver->GetLimb(limb)->LocalPosition(); }
};

}  // namespace

TEST_F(Rig, EveryLimbIsFoundUnderTheRig) {
  for (size_t i = 0; i < FighterPoseDriver::LimbCount; ++i)
    EXPECT_NE(driver->GetLimb(static_cast<FighterPoseDriver::Limb>(i)), nullptr) << FighterPoseDriver::kLimbNames[i];
}

TEST_F(Rig, TheJabThrustsTheLeftFistForwardAndTheFinisherRaisesBoth) {
  // The rest positions are read before Attack is set, so the later differences measure only the
  // strike.
  const float restL = Local(FighterPoseDriver::HandL).z;
  const float restR = Local(FighterPoseDriver::HandR).z;
  // highL keeps its -1 unless Attack3 is reached, so a chain that stops early is not mistaken for
  // raised fists.
  float reachL = restL, reachR = restR, highL = -1.0f;
  animator->SetBool("Attack", true);
  for (int frame = 0; frame < 60; ++frame) {
    world.Step();
    if (animator->IsInState("Attack1")) {
      reachL = std::max(reachL, Local(FighterPoseDriver::HandL).z);
      reachR = std::max(reachR, Local(FighterPoseDriver::HandR).z);
      animator->SetBool("Attack", true);  // chain on
    }
    if (animator->IsInState("Attack3")) highL = std::max(highL, Local(FighterPoseDriver::HandL).y);
    if (animator->IsInState("Attack2") || animator->IsInState("Attack3")) animator->SetBool("Attack", true);
  }
  EXPECT_GT(reachL - restL, 0.12f) << "the left fist goes out";
  EXPECT_LT(reachR - restR, 0.05f) << "the right one stays in guard";
  EXPECT_GT(highL, Local(FighterPoseDriver::Head).y - 0.2f) << "the finisher lifts the fists to the head";
}

TEST_F(Rig, WalkingSwingsTheLegsBackAndForth) {
  animator->SetFloat("speed", 1.0f);
  // The bounds start reversed, so the first sampled z inside -1 to 1 replaces both and the range
  // covers only real samples.
  float minZ = 1.0f, maxZ = -1.0f;
  for (int frame = 0; frame < 40; ++frame) {
    world.Step();
    const float z = Local(FighterPoseDriver::LegL).z;
    minZ = std::min(minZ, z);
    maxZ = std::max(maxZ, z);
  }
  EXPECT_TRUE(animator->IsInState("Walk"));
  EXPECT_GT(maxZ - minZ, 0.08f);
}

TEST_F(Rig, WithTheAnimatorOffTheLimbsAreLeftWhereTheyAre) {
  animator->SetEnabled(false);
  // Moved by hand after the animator is off: a driver that still wrote poses would overwrite the 3
  // during the two steps.
  driver->GetLimb(FighterPoseDriver::Head)->SetLocalPosition({0.0f, 3.0f, 0.0f});
  world.Step(2);
  EXPECT_EQ(Local(FighterPoseDriver::Head).y, 3.0f) << "the ragdoll owns them then";
}
