#pragma once
// A level scene made in the test: floor, start positions, the match driver with the
// shipped fighter and bot templates, a camera rig, and the level's installers over
// the game's services on a memory store. Time runs in fixed 0.02 s frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/Damage.h"
#include "game/core/EventManager.h"
#include "game/core/di/ProjectContext.h"
#include "game/core/events/GameEndEvent.h"
#include "game/level/match/LevelController.h"
#include "game/level/match/LevelInstallers.h"
#include "tests/support/TestWorld.h"

namespace Kelvash::Skins {
class SkinsConfig;
}
namespace Kelvash::Currency {
class CurrencyManager;
}
namespace Kelvash::LevelTotals {
class LevelTotalsManager;
}

namespace match_tests {

using engine::Vec3;
using Kelvash::Character::CharacterUnit;
using Kelvash::Level::LevelController;
namespace ka = Kelvash::Character::Ability;

struct LevelOptions {
  int startPositions = 3;
  int maxChar = 20;
  /// Extra objects (JSON) appended to the scene's object list.
  std::string extraObjects;
};

class MatchTest : public ::testing::Test {
 protected:
  MatchTest();
  ~MatchTest() override;

  /// Loads the level scene and makes it active.
  void LoadLevel(const LevelOptions& options = {});
  /// Steps until the hand-over (at most 3 s of game time); fails the test otherwise.
  void PlayUntilStart();

  LevelController& Controller() const { return *_controller; }
  CharacterUnit* Player() const { return _controller->Player(); }
  std::vector<CharacterUnit*> Bots() const { return _controller->Characters(); }
  Kelvash::LevelTotals::LevelTotalsManager* Totals() const;
  Kelvash::Currency::CurrencyManager& Currency() const;
  EventManager& Events() const { return *_events; }

  /// Kills `victim`, with `killer` as the damage's source (null: the kill zone).
  static void Kill(CharacterUnit& victim, CharacterUnit* killer);
  /// Damage of `value` from `source` (null: from the arena).
  static void Hurt(CharacterUnit& victim, CharacterUnit* source, float value);

  void OnGameStart() { ++gameStarts; }
  void OnGameEnd(const Kelvash::Level::GameEndEvent& e) { ends.push_back(e); }

  testing_support::TestWorld world;
  Kelvash::Level::LevelSettings settings;
  int gameStarts = 0;
  std::vector<Kelvash::Level::GameEndEvent> ends;

 private:
  std::unique_ptr<engine::PhysicsWorld> _physics;
  std::unique_ptr<engine::AnimationSystem> _animation;
  std::unique_ptr<engine::TweenSystem> _tweens;
  engine::MemoryKeyValueStore _store;
  std::unique_ptr<Kelvash::Core::ProjectContext> _project;
  std::unique_ptr<Kelvash::Skins::SkinsConfig> _skinsConfig;
  EventManager* _events = nullptr;
  LevelController* _controller = nullptr;
};

}  // namespace match_tests
