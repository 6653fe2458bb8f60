#pragma once
// Watches one headless match from the hand-over on: every death with its time,
// killer and cause, the rings that fell, and how long any bot stood still (not
// throwing punches or stunned by one) while a target it could reach was alive.
#include <cstdint>
#include <vector>

#include "app/MatchReport.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshPath.h"
#include "game/character/ability/Damage.h"

class EventManager;

namespace Kelvash::Character {
class CharacterUnit;
}
namespace Kelvash::Character::Ability {
class HealthAbility;
}
namespace Kelvash::Level {
class GameEndEvent;
class LevelController;
}  // namespace Kelvash::Level

namespace app {

class MatchRecorder {
 public:
  /// Moving less than this (units) without throwing a punch or being stunned counts as standing still.
  static constexpr float kIdleDistance = 0.5f;
  /// Frames between two looks at the bots' idling (reachability asks the navigation).
  static constexpr int kIdleSampleFrames = 10;
  /// A stand-still longer than this (s) is told in the log (info level).
  static constexpr double kReportedIdle = 3.0;

  /// `botPlayer`: the player's fighter is driven by the bot mind and counts as a bot.
  MatchRecorder(Kelvash::Level::LevelController& controller, EventManager& events, bool botPlayer);
  ~MatchRecorder();
  MatchRecorder(const MatchRecorder&) = delete;
  MatchRecorder& operator=(const MatchRecorder&) = delete;

  /// Once per frame, after the engine's step.
  void Sample();
  /// A ring of the arena has fallen.
  void OnRingFallen() { ++_ringsFallen; }

  bool Started() const { return _started; }
  bool Decided() const { return _decided; }
  /// Seconds of game time since the hand-over (frozen once decided).
  double MatchSeconds() const;
  int Standing() const;
  int RingsFallen() const { return _ringsFallen; }

  /// Fills deaths, place, outcome, seconds, idling, fighter count and the end events heard.
  void Fill(MatchRecord& record) const;

 private:
  struct Fighter {
    engine::Ref<Kelvash::Character::CharacterUnit> unit;
    engine::Ref<Kelvash::Character::Ability::HealthAbility> health;
    int lastDamager = -1;
    bool dead = false;
    bool bot = true;
    engine::Vec3 idleFrom{0.0f};
    double idleSeconds = 0.0;
  };

  void OnHandedOver(Kelvash::Level::LevelController* controller);
  void OnKilled(Kelvash::Character::Ability::HealthAbility* health, Kelvash::Character::Ability::Damage damage);
  void OnDamaged(Kelvash::Character::Ability::HealthAbility* health, Kelvash::Character::Ability::Damage damage);
  void OnGameEnd(const Kelvash::Level::GameEndEvent& e);
  int SlotOf(const Kelvash::Character::CharacterUnit* unit) const;
  int SlotOf(const Kelvash::Character::Ability::HealthAbility* health) const;
  bool CanReachALiveTarget(size_t slot);
  void SampleIdle();
  void ReportIdle(size_t slot) const;

  Kelvash::Level::LevelController& _controller;
  EventManager& _events;
  bool _botPlayer;
  std::vector<Fighter> _fighters;
  std::vector<MatchDeath> _deaths;
  bool _started = false;
  bool _decided = false;
  int _gameEndEvents = 0;
  bool _playerWon = false;
  int _place = 0;
  double _startTime = 0.0;
  double _endTime = 0.0;
  int _ringsFallen = 0;
  int _frames = 0;
  double _longestIdle = 0.0;
  engine::NavMeshPath _path;
};

}  // namespace app
