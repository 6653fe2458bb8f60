#pragma once
// The player's score of one match and its payout in soft currency. It counts the
// bots the player eliminated (a bot knocked off the arena after the player's hit
// counts too), the weapons the player put on and the bot deaths per weapon the
// player held; three frames after GameEndEvent it pays place + eliminations +
// weapons once. One instance per level scene; nothing is carried over.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "framework/lifetime_management/ILifetimePerceiver.h"
#include "game/character/ability/Damage.h"
#include "game/core/di/ContainerHooks.h"
#include "game/level/match/LevelTotalsConfig.h"

class EventManager;

namespace Kelvash::Character {
class CharacterUnit;
}
namespace Kelvash::Character::Ability {
class AttackAbility;
class HealthAbility;
class PlayerAbility;
}  // namespace Kelvash::Character::Ability
namespace Kelvash::Character::Bot {
class BotMoveAbility;
}
namespace Kelvash::Currency {
class CurrencyManager;
}
namespace Kelvash::Level {
class GameEndEvent;
}

namespace Kelvash::LevelTotals {

class LevelTotalsManager final
    : public Kelvash::Core::IInitializable,
      public Kelvash::Core::IDisposable,
      public Torvane::LifetimeManagement::ILifetimePerceiver<Kelvash::Character::Bot::BotMoveAbility>,
      public Torvane::LifetimeManagement::ILifetimePerceiver<Kelvash::Character::Ability::PlayerAbility> {
 public:
  using CharacterUnit = Kelvash::Character::CharacterUnit;
  using HealthAbility = Kelvash::Character::Ability::HealthAbility;
  using Damage = Kelvash::Character::Ability::Damage;

  /// Frames between GameEndEvent and the payout (the deciding death still counts).
  static constexpr int kPayoutDelayFrames = 3;

  struct RewardLevel {
    std::string IdWeapon;
    int32_t Place = 0;
    int32_t CountKills = 0;
    int32_t RewardWeapon = 0;
    int32_t RewardKills = 0;
    int32_t RewardPlace = 0;
    int32_t FinalReward() const { return RewardWeapon + RewardKills + RewardPlace; }
  };

  /// `routines`: where the payout waits its frames (the engine's scheduler).
  LevelTotalsManager(EventManager& events, Kelvash::Currency::CurrencyManager& currency, const LevelTotalsConfig& config,
                     engine::RoutineScheduler& routines);
  ~LevelTotalsManager() override;

  void Initialize() override;
  void Dispose() override;

  void OnInitialized(Kelvash::Character::Bot::BotMoveAbility* bot) override;
  void OnDisposed(Kelvash::Character::Bot::BotMoveAbility* bot) override;
  void OnInitialized(Kelvash::Character::Ability::PlayerAbility* player) override;
  void OnDisposed(Kelvash::Character::Ability::PlayerAbility* player) override;

  RewardLevel GetReward() const;
  /// The weapon id with the most bot deaths (first entered among equals); "" when none.
  std::string GetMostKillWeanpoint() const;

  /// True once the reward has been paid.
  bool IsFinish() const { return _isFinish; }
  /// The amount credited at payout (0 before).
  int32_t PaidReward() const { return _paidReward; }
  int32_t CountWearWeapon() const { return _countWearWeapon; }

 private:
  void Watch(HealthAbility* health);
  void Unwatch(HealthAbility* health);
  void OnBotDamaged(HealthAbility* health, Damage damage);
  void OnBotKilled(HealthAbility* health, Damage damage);
  void OnWearWeapon();
  void OnGameEnd(const Kelvash::Level::GameEndEvent& e);
  engine::Routine Payout(int32_t place);

  EventManager& _eventManager;
  Kelvash::Currency::CurrencyManager& _currencyManager;
  const LevelTotalsConfig& _config;
  std::vector<engine::Ref<HealthAbility>> _healthAbilities;
  std::vector<std::pair<engine::Ref<HealthAbility>, engine::Ref<CharacterUnit>>> _lastDamages;
  std::vector<engine::Ref<HealthAbility>> _killedCharsPlayer;
  engine::Ref<CharacterUnit> _player;
  engine::Ref<Kelvash::Character::Ability::AttackAbility> _playerAttackAbility;
  int32_t _countWearWeapon = 0;
  std::vector<std::pair<std::string, int32_t>> _weaponKills;  // in insertion order
  int32_t _playerPlace = 0;
  int32_t _paidReward = 0;
  bool _isFinish = false;
  bool _observing = false;
  engine::RoutineScheduler& _routines;
  engine::RoutineHandle _payout;
};

}  // namespace Kelvash::LevelTotals
