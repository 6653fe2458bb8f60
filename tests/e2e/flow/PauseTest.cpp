#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "game/core/EventManager.h"
#include "game/core/di/ProjectContext.h"
#include "game/core/events/GameEndEvent.h"
#include "game/ui/pause/MatchPause.h"
#include "tests/support/HeadlessGame.h"

namespace {

using Kelvash::UI::Pause::MatchPause;
using testing_support::HeadlessGame;

// Everything that moves in the fighters' arena: every body's place and speed, and
// the game clock.
struct Snapshot {
  std::vector<engine::Vec3> positions;
  std::vector<engine::Vec3> velocities;
  double time = 0.0;
  bool operator==(const Snapshot&) const = default;
};

// Parts hung on a kinematic parent are placed again from it every frame, which may
// move them by a rounding step (1e-7 m) without any time passing.
::testing::AssertionResult Near(const Snapshot& a, const Snapshot& b) {
  if (a.time != b.time) return ::testing::AssertionFailure() << "the clock moved";
  if (a.positions.size() != b.positions.size()) return ::testing::AssertionFailure() << "bodies came or went";
  for (size_t i = 0; i < a.positions.size(); ++i) {
    const engine::Vec3 d = a.positions[i] - b.positions[i];
    const engine::Vec3 v = a.velocities[i] - b.velocities[i];
    if (glm::dot(d, d) > 1e-10f || glm::dot(v, v) > 1e-10f)
      return ::testing::AssertionFailure() << "body " << i << " moved by " << glm::length(d) << " m";
  }
  return ::testing::AssertionSuccess();
}

// The executable's modules over the shipped sandbox, the player running in circles
// and punching, so that fighters, bodies and timers all have something to do.
class PausedArena {
 public:
  PausedArena() {
    engine::Random::InitState(11);
    game = std::make_unique<HeadlessGame>(HeadlessGame::SandboxServices{
        [](Kelvash::Core::ProjectContext& project) { project.Scope().Bind<EventManager>(); }});
    game->LoadScene("Sandbox");
    engine::GameObject& ui = engine::GameObject::Create("Pause");
    pause = &ui.AddComponent<MatchPause>();
    pause->Inject(game->Project().Scope());
  }
  ~PausedArena() {
    game.reset();
    engine::Screen::Reset();
  }

  /// Frames of play: the stick turns and the attack key is tapped every 20 frames.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++frame;
      const float angle = frame * 0.03f;
      engine::Input::InjectGamepadStick(engine::Vec2(std::cos(angle), std::sin(angle)));
      engine::Input::InjectKey(engine::KeyCode::E, frame % 20 == 5 || frame % 20 == 6);
      game->Step();
    }
  }
  /// Frames in which the devices are left as they are.
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) game->Step();
  }
  Snapshot Take() {
    Snapshot s;
    std::vector<engine::Rigidbody*> bodies;
    engine::Scene* scene = game->GetEngine().Scenes().GetSceneByName("Sandbox");
    for (size_t i = 0; i < scene->RootCount(); ++i) scene->Root(i)->GetComponentsInChildren<engine::Rigidbody>(bodies);
    for (engine::Rigidbody* b : bodies) {
      s.positions.push_back(b->GetTransform().Position());
      s.velocities.push_back(b->Velocity());
    }
    s.time = engine::Time::TimeAsDouble();
    return s;
  }
  void PressEscape() {
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Idle(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
  }

  std::unique_ptr<HeadlessGame> game;
  MatchPause* pause = nullptr;
  int frame = 0;
};

TEST(PauseTest, APausedMatchStandsStillAndGoesOnExactlyWhereItWas) {
  Snapshot straight;
  {
    PausedArena arena;
    arena.Step(80);
    arena.Idle(1);  // the frame of the press above
    arena.Step(80);
    straight = arena.Take();
  }
  PausedArena arena;
  arena.Step(80);
  // The press is read in the frame's update, after its physics: the frame still plays.
  arena.PressEscape();
  ASSERT_TRUE(arena.pause->IsPaused());
  const Snapshot frozen = arena.Take();
  for (int i = 0; i < 150; ++i) {
    arena.Idle(1);
    ASSERT_TRUE(Near(arena.Take(), frozen)) << "paused frame " << i;
  }
  // The second press ends the pause from the next frame on.
  arena.PressEscape();
  EXPECT_FALSE(arena.pause->IsPaused());
  EXPECT_TRUE(Near(arena.Take(), frozen));
  arena.Step(80);
  EXPECT_FALSE(Near(frozen, straight)) << "nothing moved in the frames played";
  EXPECT_TRUE(Near(arena.Take(), straight));
}

TEST(PauseTest, LosingFocusPausesAndTheMatchEndLiftsThePauseForGood) {
  PausedArena arena;
  arena.Step(10);
  // The gamepad's Start toggles the pause as Escape does.
  engine::Input::InjectGamepadButton(engine::GamepadButton::Start, true);
  arena.Idle(1);
  engine::Input::InjectGamepadButton(engine::GamepadButton::Start, false);
  EXPECT_TRUE(arena.pause->IsPaused());
  arena.PressEscape();
  EXPECT_FALSE(arena.pause->IsPaused());
  engine::Screen::SetFocus(false);
  EXPECT_TRUE(arena.pause->IsPaused());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  arena.game->Project().Scope().Resolve<EventManager>().Send(Kelvash::Level::GameEndEvent(false, 3));
  EXPECT_FALSE(arena.pause->IsPaused());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  arena.PressEscape();
  EXPECT_FALSE(arena.pause->IsPaused());
}

}  // namespace
