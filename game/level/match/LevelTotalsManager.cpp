/*
 * Collects what the player does during a level and pays the soft-currency reward once it ends.
 * Lifetime notices for bot minds and the player ability decide whose events are hooked; the
 * damage, death and weapon handlers then fill the tallies. GameEndEvent starts a short delayed
 * payout, which closes the tallies, computes the reward from them and adds it to the currency.
 * Initialize must run before anything is recorded, and Dispose undoes its subscriptions.
 */
#include "game/level/match/LevelTotalsManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/lifetime_management/Lifetime.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/PlayerAbility.h"
#include "game/character/bot/BotMoveAbility.h"
#include "game/core/EventManager.h"
#include "game/core/events/GameEndEvent.h"
#include "game/progression/currency/CurrencyManager.h"

namespace Kelvash::LevelTotals {

using Kelvash::Character::Ability::AttackAbility;
using Kelvash::Character::Ability::PlayerAbility;
using Kelvash::Character::Bot::BotMoveAbility;
using Torvane::LifetimeManagement::Lifetime;

LevelTotalsManager::LevelTotalsManager(EventManager& events, Currency::CurrencyManager& currency,
                                       const LevelTotalsConfig& config, engine::RoutineScheduler& routines)
    : _eventManager(events), _currencyManager(currency), _config(config), _routines(routines) {}

LevelTotalsManager::~LevelTotalsManager() { Dispose(); }

// Empties the tallies of an earlier run before subscribing, so that the new run starts from zero.
void LevelTotalsManager::Initialize() {
  _healthAbilities.clear();
  _lastDamages.clear();
  _killedCharsPlayer.clear();
  _weaponKills.clear();
  _eventManager.Subscribe<Level::GameEndEvent, &LevelTotalsManager::OnGameEnd>(this);
  _countWearWeapon = 0;
  _isFinish = false;
  _observing = true;
  Lifetime::AddPerceiver<BotMoveAbility>(this);
  Lifetime::AddPerceiver<PlayerAbility>(this);
}

void LevelTotalsManager::Dispose() {
  // The destructor calls Dispose as well; the flag makes a second call, or one without Initialize,
  // do nothing.
  if (!_observing) return;
  _observing = false;
  Lifetime::RemovePerceiver<BotMoveAbility>(this);
  Lifetime::RemovePerceiver<PlayerAbility>(this);
  _eventManager.Unsubscribe<Level::GameEndEvent, &LevelTotalsManager::OnGameEnd>(this);
  // The payout waits on a clock that outlives the level: it must not run after it.
  _payout.Stop();
  while (!_healthAbilities.empty()) Unwatch(_healthAbilities.back().Get());
  if (AttackAbility* attack = _playerAttackAbility.Get()) attack->OnWearWeapon.Remove<&LevelTotalsManager::OnWearWeapon>(this);
  _playerAttackAbility = nullptr;
  _player = nullptr;
}

// ---- who is watched ------------------------------------------------------

void LevelTotalsManager::OnInitialized(BotMoveAbility* bot) {
  CharacterUnit* unit = bot ? bot->Unit() : nullptr;
  if (!unit) return;
  // A player's fighter driven by the bot mind (headless autoplay) is still the player.
  if (unit->GetAbility<PlayerAbility>()) return;
  if (HealthAbility* health = unit->GetAbility<HealthAbility>()) Watch(health);
}

// Stops watching when a bot's mind goes, with the same exception for a player driven by one, whose
// health was not watched in the first place.
void LevelTotalsManager::OnDisposed(BotMoveAbility* bot) {
  CharacterUnit* unit = bot ? bot->Unit() : nullptr;
  if (!unit || unit->GetAbility<PlayerAbility>()) return;
  if (HealthAbility* health = unit->GetAbility<HealthAbility>()) Unwatch(health);
}

void LevelTotalsManager::OnInitialized(PlayerAbility* player) {
  if (_player.Get()) engine::Log::Error("Some player!!!");
  CharacterUnit* unit = player ? player->Unit() : nullptr;
  _player = unit;
  // A second player replaces the first after the logged error. The old handler is removed so that
  // weapon changes are counted for the current player alone.
  if (AttackAbility* old = _playerAttackAbility.Get()) old->OnWearWeapon.Remove<&LevelTotalsManager::OnWearWeapon>(this);
  _playerAttackAbility = nullptr;
  if (!unit) return;
  if (AttackAbility* attack = unit->GetAbility<AttackAbility>()) {
    _playerAttackAbility = attack;
    attack->OnWearWeapon.Add<&LevelTotalsManager::OnWearWeapon>(this);
  }
}

void LevelTotalsManager::OnDisposed(PlayerAbility* player) {
  // A late notice from a replaced player must not clear the current one. The attack ability stays
  // referenced, so GetReward can still look up the weapon in hand.
  if (player && player->Unit() == _player.Get()) _player = nullptr;
}

void LevelTotalsManager::Watch(HealthAbility* health) {
  // A bot reported twice would otherwise have each hit and death handled twice.
  if (std::find(_healthAbilities.begin(), _healthAbilities.end(), engine::Ref<HealthAbility>(health)) !=
      _healthAbilities.end())
    return;
  _healthAbilities.emplace_back(health);
  health->Damaged.Add<&LevelTotalsManager::OnBotDamaged>(this);
  health->Killed.Add<&LevelTotalsManager::OnBotKilled>(this);
}

// Shrinks the list even when health is null because its object is gone: either the entry is found
// and erased, or the dead entries are swept. Dispose loops until the list is empty and depends on
// this.
void LevelTotalsManager::Unwatch(HealthAbility* health) {
  const engine::Ref<HealthAbility> ref(health);
  auto it = std::find(_healthAbilities.begin(), _healthAbilities.end(), ref);
  if (it == _healthAbilities.end()) {
    // Destroyed already: drop the dead entries.
    std::erase_if(_healthAbilities, [](const engine::Ref<HealthAbility>& r) { return !r.Get(); });
    return;
  }
  _healthAbilities.erase(it);
  if (health) {
    health->Damaged.Remove<&LevelTotalsManager::OnBotDamaged>(this);
    health->Killed.Remove<&LevelTotalsManager::OnBotKilled>(this);
  }
}

// ---- bookkeeping ---------------------------------------------------------

void LevelTotalsManager::OnBotDamaged(HealthAbility* health, Damage damage) {
  CharacterUnit* source = damage.Source.Get();
  if (!source) return;  // falls and hazards keep the last fighter on record
  // Keeps one entry per bot, overwritten by each new attacker, so the last hit decides who gets
  // the credit.
  for (auto& [bot, last] : _lastDamages)
    if (bot.Get() == health) {
      last = source;
      return;
    }
  _lastDamages.emplace_back(engine::Ref<HealthAbility>(health), engine::Ref<CharacterUnit>(source));
}

void LevelTotalsManager::OnBotKilled(HealthAbility* health, Damage damage) {
  if (_isFinish) return;
  CharacterUnit* killer = damage.Source.Get();
  // A death without a source goes to the last fighter who hit the bot: if the player hits a bot
  // and it then falls into a kill zone, the player gets the kill. A source on the fatal damage
  // takes precedence.
  if (!killer)
    for (const auto& [bot, last] : _lastDamages)
      if (bot.Get() == health) killer = last.Get();
  CharacterUnit* player = _player.Get();
  // The null test matters: with no killer and no player both pointers are null and would compare
  // equal.
  if (killer && killer == player) {
    const engine::Ref<HealthAbility> ref(health);
    // A bot already credited to the player adds neither a kill nor a weapon count a second time.
    if (std::find(_killedCharsPlayer.begin(), _killedCharsPlayer.end(), ref) != _killedCharsPlayer.end()) return;
    _killedCharsPlayer.push_back(ref);
  }
  AttackAbility* attack = _playerAttackAbility.Get();
  if (attack && attack->CurWeapon()) {
    const std::string& id = attack->CurWeapon()->ID;
    for (auto& [weapon, count] : _weaponKills)
      if (weapon == id) {
        ++count;
        return;
      }
    _weaponKills.emplace_back(id, 1);
  }
}

// Counts events, not distinct weapons.
void LevelTotalsManager::OnWearWeapon() { ++_countWearWeapon; }

// ---- results -------------------------------------------------------------

std::string LevelTotalsManager::GetMostKillWeanpoint() const {
  const std::pair<std::string, int32_t>* best = nullptr;
  // The strict comparison leaves a tie with the weapon that entered the tally first. With no tally
  // the result is empty.
  for (const auto& entry : _weaponKills)
    if (!best || entry.second > best->second) best = &entry;
  return best ? best->first : std::string();
}

LevelTotalsManager::RewardLevel LevelTotalsManager::GetReward() const {
  RewardLevel reward;
  reward.Place = _playerPlace;
  reward.CountKills = static_cast<int32_t>(_killedCharsPlayer.size());
  reward.IdWeapon = GetMostKillWeanpoint();
  // With nothing tallied, the weapon in the player's hand is named instead, if there is one.
  if (reward.IdWeapon.empty())
    if (AttackAbility* attack = _playerAttackAbility.Get(); attack && attack->CurWeapon())
      reward.IdWeapon = attack->CurWeapon()->ID;
  // With 10 per kill and 5 per weapon, 3 kills give 30 and 2 weapons put on give 10.
  reward.RewardKills = reward.CountKills * _config.CountSoftKill;
  reward.RewardWeapon = _countWearWeapon * _config.CountSoftWeapon;
  if (!_config.CountSoftPlaces.empty()) {
    const size_t last = _config.CountSoftPlaces.size() - 1;
    // Place is zero-based here and clamped at both ends: with rewards 100, 50 and 20, place 1 pays
    // 50 and place 3 takes the last entry, 20.
    reward.RewardPlace = _config.CountSoftPlaces[std::min(static_cast<size_t>(std::max(_playerPlace, 0)), last)];
  }
  return reward;
}

void LevelTotalsManager::OnGameEnd(const Level::GameEndEvent& e) {
  // Another end event during the wait restarts the payout instead of adding a second one.
  _payout.Stop();
  _payout = _routines.Start(Payout(e.Place));
}

engine::Routine LevelTotalsManager::Payout(int32_t place) {
  // LevelController sends the end event from inside its own death handler, so OnBotKilled may see
  // the last bot's death only afterwards. Waiting lets that kill count.
  for (int i = 0; i < kPayoutDelayFrames; ++i) co_await engine::Wait::NextFrame();
  // Closes the kill tally before the reward is computed.
  _isFinish = true;
  // The event gives 0 for a win and bots alive plus one for a loss. A win stays 0, first place; a
  // loss with 3 bots alive arrives as 4 and becomes 3.
  _playerPlace = std::max(0, place - 1);
  const RewardLevel reward = GetReward();
  _paidReward = reward.FinalReward();
  _currencyManager.AddSoftMoney(_paidReward);
}

}  // namespace Kelvash::LevelTotals
