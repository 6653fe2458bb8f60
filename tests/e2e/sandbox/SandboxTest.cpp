#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/RagdollAbility.h"
#include "tests/support/HeadlessGame.h"

using namespace engine;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Ability::HealthAbility;
using testing_support::HeadlessGame;

namespace {

// The executable's modules over the shipped content, without a window, with the
// sandbox's scene services; devices are driven by the test, one frame at a time.
class Sandbox : public ::testing::Test {
 protected:
  Sandbox() : game(HeadlessGame::SandboxServices{}) {
    game.LoadScene("Sandbox");
    Step(5);
    player = Fighter("Player");
  }

  CharacterUnit* Fighter(const char* name) { return game.Find<CharacterUnit>(name); }
  static HealthAbility* Health(CharacterUnit* u) { return u->GetAbility<HealthAbility>(); }
  static Vec3 Flat(Vec3 v) { return Vec3(v.x, 0.0f, v.z); }

  void Step(int frames = 1) { game.Step(frames); }
  void Stick(Vec3 direction) { Input::InjectGamepadStick(Vec2(direction.x, direction.z)); }
  void TapAttack() {
    Input::InjectKey(KeyCode::E, true);
    Step();
    Input::InjectKey(KeyCode::E, false);
    Step();
  }

  /// Walks to the side of `target` facing `pushTowards` and punches until `done`
  /// or the time runs out; returns the frames it took.
  template <class Done>
  int FightUntil(CharacterUnit* target, Vec3 pushTowards, Done done, int maxFrames) {
    int frames = 0;
    while (!done() && frames < maxFrames) {
      const Vec3 me = player->Position();
      const Vec3 them = target->Position();
      // Right on the spot it should go to, any side will do: punch from where the player is.
      Vec3 away = Vec::Magnitude(Flat(them - pushTowards)) > 0.3f ? Flat(them - pushTowards) : Flat(me - them);
      away = Vec::SqrMagnitude(away) > 0.01f ? Vec::Normalized(away) : Vec3(0.0f, 0.0f, -1.0f);
      // Stand behind the target, seen from where it should fly; walk round it, not through it.
      Vec3 spot = them + away * 0.95f;
      const Vec3 side(-away.z, 0.0f, away.x);
      const Vec3 rel = Flat(me - them);
      if (Vec::Dot(rel, away) < 0.6f) spot = them + away * 0.9f + side * (Vec::Dot(rel, side) >= 0.0f ? 1.4f : -1.4f);
      // Never off the tiles (the arena is 12 units square round the origin).
      spot.x = std::clamp(spot.x, -5.3f, 5.3f);
      spot.z = std::clamp(spot.z, -5.3f, 5.3f);
      const Vec3 toSpot = Flat(spot - me);
      if (Vec::Magnitude(toSpot) > 0.35f) {
        Stick(Vec::Normalized(toSpot));
        Step();
        ++frames;
      } else {
        Stick(Vec3(0.0f));  // no steering: automatic facing turns the player to the target
        Step(6);
        TapAttack();
        frames += 8;
      }
    }
    Stick(Vec3(0.0f));
    return frames;
  }

  HeadlessGame game;
  CharacterUnit* player = nullptr;
};

}  // namespace

TEST_F(Sandbox, ThePlayerWalksToAStandingFighterAndKnocksItOutWithCombos) {
  ASSERT_NE(player, nullptr);
  CharacterUnit* dummy = Fighter("Dummy1");
  ASSERT_NE(dummy, nullptr);
  HealthAbility* health = Health(dummy);
  ASSERT_NE(health, nullptr);
  ASSERT_FLOAT_EQ(health->Health(), health->StartHealth());
  int hits = 0;
  float last = health->Health();
  auto knockedOut = [&] {
    if (health->Health() < last) {
      ++hits;
      last = health->Health();
    }
    return !health->IsAlive();
  };
  // Punch it towards the middle of the arena so that the combos, not the edge, finish it.
  // A fighter's health lasts some fifty combos of the default glove.
  const int frames = FightUntil(dummy, Vec3(0.0f), knockedOut, 60 * 50 * 5);
  std::printf("knocked out after %d frames and %d hits\n", frames, hits);
  EXPECT_FALSE(health->IsAlive());
  EXPECT_GE(hits, 40) << "every strike takes a few points of twelve hundred";
  EXPECT_GT(dummy->Position().y, -1.0f) << "it went down on the arena, not in the kill zone";
  EXPECT_TRUE(Health(player)->IsAlive());
  EXPECT_FLOAT_EQ(Health(player)->Health(), Health(player)->StartHealth()) << "standing fighters do not fight back";
}

TEST_F(Sandbox, AFighterPushedOffTheEdgeDiesInTheKillZoneAndGoesLimp) {
  CharacterUnit* dummy = Fighter("Dummy3");
  ASSERT_NE(dummy, nullptr);
  HealthAbility* health = Health(dummy);
  // Punch it east, over the nearest edge.
  const Vec3 east(20.0f, 0.0f, dummy->Position().z);
  auto overTheEdge = [&] { return dummy->Position().y < -0.5f || !health->IsAlive(); };
  const int frames = FightUntil(dummy, east, overTheEdge, 60 * 50);
  std::printf("over the edge after %d frames at %.2f, %.2f, %.2f, health %.1f\n", frames, dummy->Position().x,
              dummy->Position().y, dummy->Position().z, health->Health());
  ASSERT_LT(dummy->Position().y, -0.5f) << "the pushes threw it off the arena";
  EXPECT_GT(health->Health(), 0.0f) << "it was still alive when it fell";
  for (int i = 0; i < 250 && health->IsAlive(); ++i) Step();
  EXPECT_FALSE(health->IsAlive()) << "the kill zone killed it";
  RagdollAbility* ragdoll = dummy->GetAbility<RagdollAbility>();
  ASSERT_NE(ragdoll, nullptr) << "the fighter has a ragdoll";
  EXPECT_TRUE(ragdoll->IsRagdollOn()) << "and it went limp";
  EXPECT_TRUE(Health(player)->IsAlive());
  EXPECT_GT(player->Position().y, -0.5f) << "the player stayed on the arena";
}
