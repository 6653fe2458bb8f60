// Movers: the hurting mover's back-and-forth cycle, its damage collider and
// contact damage, the kept random pause; the rotator and its delayed start.
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/SphereCollider.h"
#include "framework/time_management/TimeManager.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/HealthAbility.h"
#include "game/level/platform/MovePoints.h"
#include "game/level/platform/RotationObject.h"
#include "tests/game/level/PlatformFixture.h"

namespace level_tests {
namespace {

using engine::Vec3;
using Kelvash::Character::Ability::HealthAbility;
using Kelvash::Level::MovePoints;
using Kelvash::Level::RotationObject;
using Torvane::TimeManagement::TimeManager;

// Out 1 s, pause 0.5 s, back 1 s, rest 0.65 s: a 3.15 s cycle after a 0.2 s delay.
constexpr const char* kMover = R"(
  { "name": "Ram", "layer": "Hazard",
    "components": [ {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                    {"type": "MovePoints", "StartPoint": [0, 0.5, 0], "EndPoint": [4, 0.5, 0], "Time": 1,
                     "TimePause": 0.5, "TimeReturn": 1, "TimeExpectations": 0.2, "damage": 7,
                     "damageCollider": "Ram/Spikes"} ],
    "children": [ {"name": "Spikes", "components": [ {"type": "SphereCollider", "radius": 0.5, "isTrigger": true,
                                                      "enabled": false} ]} ] },
  { "name": "Fighter", "layer": "Fighter", "position": [3, 0, 0],
    "components": [ {"type": "Rigidbody", "useGravity": false},
                    {"type": "CapsuleCollider", "radius": 0.35, "height": 1.2, "center": [0, 0.6, 0]},
                    {"type": "CharacterUnit"}, {"type": "HealthAbility", "startHealth": 100} ] })";

// Drives the ram by time since the scene loaded. Tests must advance through StepTo alone, because
// a direct world step would leave elapsed behind and shift every later phase.
class Mover : public PiecesTest {
 protected:
  Mover() : scene(LoadObjects(kMover)), ram(Find<MovePoints>(scene, "Ram")),
            health(*Find<Kelvash::Character::CharacterUnit>(scene, "Fighter").GetAbility<HealthAbility>()) {}
  float X() const { return ram.GetTransform().LocalPosition().x; }
  bool Hurting() const { return ram.DamageCollider()->Enabled(); }
  /// Steps to `seconds` since the scene loaded.
  void StepTo(float seconds) {
    // Only the difference is stepped, so the times asked for must not go backwards.
    world.StepSeconds(seconds - elapsed);
    elapsed = seconds;
  }

  engine::Scene& scene;
  MovePoints& ram;
  HealthAbility& health;
  float elapsed = 0.0f;
};

TEST_F(Mover, ItThrustsPausesReturnsAndRestsForEverHurtingOnlyOnTheWayOutAndAtTheFarEnd) {
  EXPECT_EQ(ram.GetTransform().LocalPosition(), Vec3(0, 0.5f, 0)) << "enabled at its resting end";
  // What to expect at one moment: a range for x while the ram moves, equal bounds while it stands,
  // and whether its damage collider is on.
  struct Phase {
    float at;  // seconds since load
    float minX, maxX;
    bool hurting;
  };
  // The phases begin at these times: out 0.2, far end 1.2, back 1.7, rest 2.7, out again 3.35, far
  // end again 4.35. Each sample is taken inside its phase, away from the change.
  for (const Phase& p : {Phase{0.15f, 0.0f, 0.0f, false},   // the delay
                         Phase{0.7f, 0.5f, 3.9f, true},     // out
                         Phase{1.5f, 4.0f, 4.0f, true},     // far-end pause
                         Phase{2.3f, 0.1f, 3.9f, false},    // back
                         Phase{3.1f, 0.0f, 0.0f, false},    // rest
                         Phase{4.0f, 0.5f, 3.9f, true},     // out again
                         Phase{4.8f, 4.0f, 4.0f, true}}) {  // far end again
    StepTo(p.at);
    EXPECT_GE(X(), p.minX - 1e-3f) << "at " << p.at << " s";
    EXPECT_LE(X(), p.maxX + 1e-3f) << "at " << p.at << " s";
    EXPECT_EQ(Hurting(), p.hurting) << "at " << p.at << " s";
  }
  // By 4.8 s the ram has passed the fighter at x = 3 twice on its way out and once on its way
  // back. The return costs nothing as the collider is off, so 100 - 14 = 86 remains.
  EXPECT_FLOAT_EQ(health.Health(), 100.0f - 2.0f * 7.0f) << "one hit per thrust through the fighter";
}

TEST_F(Mover, SwitchedOffItStopsAtItsRestingEndAndTheContactHurtsNoMore) {
  StepTo(0.9f);
  ram.GetGameObject().SetActive(false);
  EXPECT_FALSE(ram.IsCycling());
  // Read after switching off, so a hit already taken on the way out does not matter. The time up
  // to 5 s would otherwise hold a whole second thrust.
  const float healthNow = health.Health();
  StepTo(5.0f);
  EXPECT_EQ(health.Health(), healthNow);
}

TEST_F(Mover, ARandomPauseIsDrawnOnceAndKeptUntilTheMoverIsEnabledAgain) {
  // Switched off while the settings change, because the pause is drawn for an enable and the
  // fixture has already enabled the ram with a fixed one.
  ram.GetGameObject().SetActive(false);
  ram.IsRandomPause = true;
  ram.MinTimePause = 0.2f;
  ram.MaxTimePause = 2.0f;
  ram.GetGameObject().SetActive(true);
  StepTo(0.5f);
  const float first = ram.CyclePause();
  EXPECT_GE(first, 0.2f);
  EXPECT_LE(first, 2.0f);
  // Even with the longest pause of 2 s the cycle has begun again by now, so a draw for each
  // repetition would show.
  StepTo(12.0f);
  EXPECT_EQ(ram.CyclePause(), first) << "every repetition keeps the drawn pause";
  ram.GetGameObject().SetActive(false);
  ram.GetGameObject().SetActive(true);
  StepTo(12.5f);
  // Rests on two draws from a continuous range not giving the same number.
  EXPECT_NE(ram.CyclePause(), first) << "a new enable draws again";
}

class Rotator : public PiecesTest {
 protected:
  // Every fan gets a scene of its own with a numbered name, so several can run side by side and
  // "Fan" is still found in the right one.
  RotationObject& Make(float delay) {
    engine::Scene& scene = LoadObjects(std::string(R"({ "name": "Fan", "components": [ {"type": "RotationObject",
        "VectorRotation": [0, 2, 0], "Speed": 90, "TimeExpectations": )") + std::to_string(delay) + "} ] }",
                                       "Fan" + std::to_string(++made));
    return Find<RotationObject>(scene, "Fan");
  }
  // The fan starts unrotated, so the angle from identity is the turn so far. It carries no
  // direction and tells nothing beyond half a turn, so checks must come before that.
  static float Turned(const RotationObject& r) {
    return engine::Rotation::Angle(engine::QuatIdentity, r.GetTransform().LocalRotation());
  }
  int made = 0;
};

TEST_F(Rotator, ItTurnsAtItsSpeedAboutItsNormalisedAxisAfterItsDelay) {
  RotationObject& now = Make(0.0f);
  RotationObject& later = Make(1.0f);
  // The axis is given as (0, 2, 0); its length is dropped and so does not double the speed.
  EXPECT_EQ(now.VectorRotation(), Vec3(0, 1, 0));
  world.StepSeconds(0.9f);
  EXPECT_TRUE(later.IsWaiting());
  EXPECT_FLOAT_EQ(Turned(later), 0.0f);
  world.StepSeconds(0.1f);
  EXPECT_NEAR(Turned(now), 90.0f, 1.0f);
  // Two seconds in all: one of waiting and one of turning at 90 degrees a second. The wider
  // tolerance leaves room for the frame in which the delay ends.
  world.StepSeconds(1.0f);
  EXPECT_TRUE(later.IsTurning());
  EXPECT_NEAR(Turned(later), 90.0f, 2.0f);
}

TEST_F(Rotator, SwitchingOffOrDestroyingDuringTheDelayCancelsIt) {
  RotationObject& off = Make(1.0f);
  RotationObject& gone = Make(1.0f);
  world.Step();
  // Counted while both fans are still waiting, so neither is in the list yet and any later
  // registration would raise the number.
  const int registered = TimeManager::Instance()->FixedUpdatables().Count();
  off.GetGameObject().SetActive(false);
  engine::Destroy(&gone.GetGameObject());
  // Goes past the 1 s delay, when a start that had not been cancelled would happen.
  world.StepSeconds(1.5f);
  EXPECT_FALSE(off.IsTurning());
  EXPECT_FALSE(off.IsWaiting());
  EXPECT_EQ(TimeManager::Instance()->FixedUpdatables().Count(), registered) << "nobody registered after the delay";
  off.GetGameObject().SetActive(true);
  EXPECT_TRUE(off.IsWaiting()) << "a new enable waits anew";
  world.StepSeconds(1.1f);
  EXPECT_TRUE(off.IsTurning());
}

}  // namespace
}  // namespace level_tests
