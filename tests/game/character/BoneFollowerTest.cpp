#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "game/character/ability/BoneFollower.h"
#include "tests/game/character/PosedRig.h"
#include "tests/support/TestWorld.h"

using Kelvash::Character::BoneFollower;

namespace {

// A loose glove on a weapon holder, following the left hand of the same tree.
struct FollowedGlove : ::testing::Test {
  testing_support::TestWorld world;
  engine::GameObject* root = nullptr;
  engine::Transform* hand = nullptr;
  engine::Transform* holder = nullptr;
  BoneFollower* follower = nullptr;

  void SetUp() override {
    root = &engine::GameObject::Create("Fighter");
    hand = &engine::GameObject::Create("HandL", root).GetTransform();
    holder = &engine::GameObject::Create("Weapons", root).GetTransform();
    holder->SetLocalPosition(engine::Vec3(0.3f, 1.0f, -0.2f));
    holder->SetLocalRotation(engine::Rotation::Euler(0.0f, 30.0f, 0.0f));
    follower = &engine::GameObject::Create("Glove", &holder->GetGameObject()).AddComponent<BoneFollower>();
    follower->SetBone("HandL");
    follower->SetOffset(engine::Vec3(0.0f, -0.05f, 0.02f));
    follower->SetEulerOffset(engine::Vec3(0.0f, 0.0f, 90.0f));
    hand->SetLocalPosition(engine::Vec3(-0.2f, 0.8f, 0.1f));
    hand->SetLocalRotation(engine::Rotation::Euler(-40.0f, 10.0f, 0.0f));
  }

  void ExpectOnTheHand() const {
    const engine::Quat rotation = hand->Rotation();
    const engine::Vec3 want = hand->Position() + rotation * follower->Offset();
    const engine::Vec3 got = follower->GetTransform().Position();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f);
    const engine::Quat wantRotation = rotation * engine::Rotation::Euler(follower->EulerOffset());
    EXPECT_NEAR(std::abs(glm::dot(follower->GetTransform().Rotation(), wantRotation)), 1.0f, 1e-5f);
  }
};

}  // namespace

TEST_F(FollowedGlove, ASecondFollowInTheSameFrameStillSeesEveryChangeMadeBetween) {
  const struct {
    const char* change;
    std::function<void(FollowedGlove&)> apply;
  } cases[] = {
      {"the hand moves", [](FollowedGlove& g) { g.hand->SetLocalPosition(engine::Vec3(0.1f, 0.9f, 0.3f)); }},
      {"the hand turns", [](FollowedGlove& g) { g.hand->SetLocalRotation(engine::Rotation::Euler(20.0f, -15.0f, 5.0f)); }},
      {"the fighter moves", [](FollowedGlove& g) { g.root->GetTransform().SetPosition(engine::Vec3(2.0f, 0.0f, -1.0f)); }},
      {"the holder turns", [](FollowedGlove& g) { g.holder->SetLocalRotation(engine::Rotation::Euler(0.0f, -60.0f, 0.0f)); }},
      {"something else moves the glove",
       [](FollowedGlove& g) { g.follower->GetTransform().SetPosition(engine::Vec3(5.0f, 5.0f, 5.0f)); }},
      {"the offset changes", [](FollowedGlove& g) { g.follower->SetOffset(engine::Vec3(0.1f, 0.0f, 0.0f)); }},
      {"the extra rotation changes", [](FollowedGlove& g) { g.follower->SetEulerOffset(engine::Vec3(45.0f, 0.0f, 0.0f)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    SetUp();
    world.Step(1);
    follower->Follow();
    ExpectOnTheHand();
    c.apply(*this);
    follower->Follow();  // same frame
    ExpectOnTheHand();
  }
}

TEST_F(FollowedGlove, ARepeatedFollowWithNothingChangedWritesNothingAndTheNextFrameFollowsAgain) {
  world.Step(1);
  follower->Follow();
  const uint32_t version = follower->GetTransform().Version();
  follower->Follow();
  EXPECT_EQ(follower->GetTransform().Version(), version);
  world.Step(1);  // the own late update follows in the new frame, even with nothing moved
  EXPECT_GT(follower->GetTransform().Version(), version);
  ExpectOnTheHand();
}

namespace {

// The shipped rig, posed by its driver, with a glove on the left hand.
struct DrivenGlove : ::testing::Test, character_tests::PosedRig {
  engine::Transform* hand = nullptr;
  BoneFollower* glove = nullptr;

  void SetUp() override {
    glove = &engine::GameObject::Create("Glove", visual).AddComponent<BoneFollower>();
    glove->SetBone("HandL");
    glove->SetOffset(engine::Vec3(0.0f, -0.05f, 0.0f));
    // The driver's late update after the glove's, as in the match: the glove's own
    // follow would come first and be overwritten.
    driver->SetEnabled(false);
    driver->SetEnabled(true);
    world.Step(3);
    hand = glove->Target();
  }

  float Gap() const {
    return glm::length(glove->GetTransform().Position() - (hand->Position() + hand->Rotation() * glove->Offset()));
  }
};

}  // namespace

TEST_F(DrivenGlove, TheDriverPlacesTheGloveOnceAFrameWithTheAnimatorOnOrOff) {
  ASSERT_NE(hand, nullptr);
  // One follow's worth of writes, to compare a frame's with.
  hand->SetLocalPosition(hand->LocalPosition() + engine::Vec3(0.01f, 0.0f, 0.0f));
  uint32_t before = glove->GetTransform().Version();
  glove->Follow();
  const uint32_t oneFollow = glove->GetTransform().Version() - before;
  ASSERT_GT(oneFollow, 0u);

  for (bool animatorOn : {true, false}) {
    SCOPED_TRACE(animatorOn ? "animator on" : "animator off (ragdoll)");
    animator->SetEnabled(animatorOn);
    for (int frame = 0; frame < 5; ++frame) {
      // With the animator off nothing poses the hand but this (as the ragdoll's bodies would).
      if (!animatorOn) hand->SetPosition(hand->Position() + engine::Vec3(0.0f, 0.0f, 0.02f));
      before = glove->GetTransform().Version();
      world.Step(1);
      EXPECT_EQ(glove->GetTransform().Version() - before, oneFollow);
      EXPECT_LT(Gap(), 1e-5f);
    }
  }
}

// A weapon change switches one glove pair off and another on: from that frame on
// the driver places the new glove and leaves the old one where it was.
TEST(DrivenGloves, TheDriverPlacesTheGlovesThatAreOnAfterEverySwitch) {
  character_tests::PosedRig rig;
  engine::GameObject& weaponA = engine::GameObject::Create("WeaponA", rig.visual);
  engine::GameObject& weaponB = engine::GameObject::Create("WeaponB", rig.visual);
  BoneFollower* gloves[2] = {&engine::GameObject::Create("GloveA", &weaponA).AddComponent<BoneFollower>(),
                             &engine::GameObject::Create("GloveB", &weaponB).AddComponent<BoneFollower>()};
  for (BoneFollower* glove : gloves) glove->SetBone("HandL");
  weaponB.SetActive(false);
  rig.world.Step(2);
  engine::Transform* hand = gloves[0]->Target();
  ASSERT_NE(hand, nullptr);
  auto onTheHand = [&](const BoneFollower& glove) {
    return glm::length(glove.GetTransform().Position() - hand->Position()) < 1e-5f;
  };

  for (int wearing : {1, 0, 1}) {
    SCOPED_TRACE(wearing == 0 ? "glove A worn" : "glove B worn");
    weaponA.SetActive(wearing == 0);
    weaponB.SetActive(wearing == 1);
    const uint32_t putAway = gloves[1 - wearing]->GetTransform().Version();
    // The hand moves every frame, so only a glove that is placed stays on it.
    for (int frame = 0; frame < 3; ++frame) {
      hand->SetLocalPosition(hand->LocalPosition() + engine::Vec3(0.0f, 0.0f, 0.01f));
      rig.world.Step(1);
      EXPECT_TRUE(onTheHand(*gloves[wearing])) << "frame " << frame;
      EXPECT_EQ(gloves[1 - wearing]->GetTransform().Version(), putAway) << "frame " << frame;
    }
  }
}
