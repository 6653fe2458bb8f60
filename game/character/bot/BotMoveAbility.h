#pragma once
// The whole mind of a computer-controlled fighter. It steers the fighter only
// through its BaseInput, as the on-screen controls do: it picks a target (mostly
// another fighter, sometimes a breakable box), walks to it along a navigation
// path, keeps away from tiles about to fall (as the level map reports them),
// re-plans when it is stuck, and presses attack whenever something on its attack
// layers stands right in front of it.
//
// Content ("BotMoveAbility" component on the bot template):
//   { "type": "BotMoveAbility", "attackLayer": ["Fighter", "Default"], "changeTargetTime": 5 }
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/routines/RoutineScheduler.h"
#include "framework/time_management/IUpdatable.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/Damage.h"

namespace engine {
class NavMesh;
}
namespace Kelvash::Level {
class BaseLevelMap;
}
namespace Kelvash::Character::Ability {
class AttackAbility;
class BaseInput;
class HealthAbility;
}  // namespace Kelvash::Character::Ability

namespace Kelvash::Character::Bot {

class BotMoveAbility final : public Torvane::UnitFramework::Ability<CharacterUnit>,
                             public Torvane::TimeManagement::IUpdatable {
  TORVANE_LIFETIME_CLASS(BotMoveAbility, Torvane::UnitFramework::Ability<CharacterUnit>,
                         Torvane::TimeManagement::IUpdatable)

 public:
  using Damage = Kelvash::Character::Ability::Damage;
  using HealthAbility = Kelvash::Character::Ability::HealthAbility;

  /// Share of target draws (out of 100) that pick a fighter rather than a box.
  static constexpr float kFighterTargetShare = 80.0f;
  /// Attack probe: raised this far above the unit's position, at most this long (units).
  static constexpr float kProbeHeight = 0.5f;
  static constexpr float kProbeLength = 1.0f;
  /// Destinations snap to walkable ground within this distance (units).
  static constexpr float kDestinationSnap = 5.0f;
  /// Moving less than this (units) for longer than kStuckTime (s) triggers a re-plan.
  static constexpr float kStuckDistance = 0.5f;
  static constexpr float kStuckTime = 1.0f;
  /// Seconds between the periodic danger checks.
  static constexpr float kCheckCellTime = 2.5f;

  /// Layers whose colliders the attack probe treats as things to hit.
  uint32_t AttackLayer() const { return _attackLayer; }
  void SetAttackLayer(uint32_t mask) { _attackLayer = mask; }
  /// Seconds after the last landed hit before a new target is drawn.
  float ChangeTargetTime() const { return _changeTargetTime; }
  void SetChangeTargetTime(float seconds) { _changeTargetTime = seconds; }

  /// The point the current path leads to.
  engine::Vec3 Destination() const { return _destination; }
  /// Snaps the value to walkable ground within kDestinationSnap when there is some.
  void SetDestination(engine::Vec3 value);

  /// Every other fighter of the match (the player included); the list becomes this
  /// bot's own. Each is dropped when it dies; then a first target is drawn.
  void SetTargets(const std::vector<CharacterUnit*>& characters);

  /// The navigation the bot asks; when unset it takes the level's at activation.
  void SetNavMesh(engine::NavMesh* navMesh) {
    _navMesh = navMesh;
    _lastSnap = Snap{};
  }

  // Introspection (tests, the match report).
  CharacterUnit* CurTarget() const;
  /// Fighters still alive that this bot may target.
  std::vector<CharacterUnit*> TargetCharacters() const;
  std::vector<CharacterUnit*> TargetBoxes() const;
  bool HasPath() const { return _hasPath; }
  const std::vector<engine::Vec3>& Path() const { return _paths; }
  int CurPointPath() const { return _curPointPath; }
  bool IsDangerous() const { return _isDangerous; }
  /// Re-plans (second path form) so far: stuck checks, danger and finished paths.
  int ReplanCount() const { return _replanCount; }

  // Steps of the mind (public so that tests can drive them one at a time).
  void SelectTarget();
  void SetRandomDestination(int dist);
  void TryCreatePath();
  void TryCreatePathWithoutDangerous();

  void OnUpdate() override;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;
  void Dispose() override;

 private:
  struct Watched {
    engine::Ref<HealthAbility> health;
    bool dropFromList = false;  // a listed fighter or box: leave the list on death
    bool reselect = false;      // once a target: draw again on death
  };

  void SearchDestination(int firstRadius);
  bool IsDangerous(engine::Vec3 point) const;
  void AttackProbe();
  void FollowPath();
  void Watch(CharacterUnit* unit, bool dropFromList, bool reselect);
  void CollectBoxes();
  engine::Routine WaitChangeTarget(float seconds);

  void OnWatchedKilled(HealthAbility* health, Damage damage);
  void OnOwnKilled(HealthAbility* health, Damage damage);
  void OnOwnHit(Kelvash::Character::Ability::AttackAbility* attack, Damage damage);

  uint32_t _attackLayer = 0;
  float _changeTargetTime = 5.0f;
  engine::Vec3 _destination{0.0f};
  std::vector<engine::Vec3> _paths;
  bool _hasPath = false;
  int _curPointPath = 0;
  engine::Vec3 _lastPosition{0.0f};
  float _timeLastPosition = 0.0f;
  bool _isDangerous = false;
  float _timeCheckCell = 0.0f;
  int _replanCount = 0;

  Kelvash::Character::Ability::BaseInput* _baseInput = nullptr;
  HealthAbility* _healthAbility = nullptr;
  Kelvash::Character::Ability::AttackAbility* _attackAbility = nullptr;
  engine::Ref<Kelvash::Level::BaseLevelMap> _levelMap;
  engine::NavMesh* _navMesh = nullptr;

  std::vector<engine::Ref<CharacterUnit>> _targetCharacters;
  std::vector<engine::Ref<CharacterUnit>> _targetBox;
  engine::Ref<CharacterUnit> _curTarget;
  engine::RoutineHandle _changeTargetWait;
  std::vector<Watched> _watched;

  // The last destination snapped and its answer, kept while the mesh stays the
  // same: a re-plan asks for the target's position up to 22 times over.
  struct Snap {
    const engine::NavMesh* mesh = nullptr;
    uint64_t revision = 0;
    engine::Vec3 asked{0.0f}, answer{0.0f};
  };
  Snap _lastSnap;

  // Reused between frames so that a steady frame allocates nothing.
  engine::NavMeshPath _navPath;
  std::vector<CharacterUnit*> _liveFighters, _liveBoxes;  // SelectTarget's lists
};

}  // namespace Kelvash::Character::Bot
