/*
 * Runs a match as one routine plus one event handler. MatchRoutine waits, spawns through InitChars
 * and CreateCharacter, then calls HandOver; Killed reacts to deaths from the first spawn on and
 * can decide the match before the hand-over. Both sides share _characters, the living bots whose
 * running out means a win, and _isFinish, which blocks the hand-over and later deaths. Services
 * should be set before spawning begins; without them skins get an empty id list and no events are
 * sent.
 */
#include "game/level/match/LevelController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PlayerController.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/DropoutAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/PlayerAbility.h"
#include "game/character/ability/SkinAbility.h"
#include "game/character/bot/BotMoveAbility.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/GameEndEvent.h"
#include "game/core/events/GameStartEvent.h"
#include "game/level/match/CameraTracking.h"
#include "game/progression/player/PlayerManager.h"
#include "game/progression/skins/SkinsManager.h"

namespace Kelvash::Level {

using Kelvash::Character::Ability::BaseInput;
using Kelvash::Character::Ability::Damage;
using Kelvash::Character::Ability::DropoutAbility;
using Kelvash::Character::Ability::HealthAbility;
using Kelvash::Character::Ability::SkinAbility;
using Kelvash::Character::Bot::BotMoveAbility;

void LevelController::Inject(Kelvash::Core::ServiceScope& scope) {
  // Kept for CreateCharacter, which injects fighters long after this call, so the scope has to
  // live through the spawning.
  _scope = &scope;
  SetServices(scope.TryResolve<Skins::SkinsManager>(), scope.TryResolve<Player::PlayerManager>(),
              scope.TryResolve<EventManager>());
}

void LevelController::SetServices(Skins::SkinsManager* skins, Player::PlayerManager* player, EventManager* events) {
  _skinsManager = skins;
  _playerManager = player;
  _eventManager = events;
}

// Returns a copy, so a caller can walk it while deaths erase entries from _characters.
std::vector<LevelController::CharacterUnit*> LevelController::Characters() const {
  std::vector<CharacterUnit*> out;
  for (const auto& ref : _characters)
    if (CharacterUnit* unit = ref.Get()) out.push_back(unit);
  return out;
}

void LevelController::Start() { StartRoutine(MatchRoutine()); }

void LevelController::OnDestroy() {
  // Fighters may outlive the controller while the scene unloads.
  for (const auto& ref : _spawned)
    if (CharacterUnit* unit = ref.Get())
      if (auto* health = unit->GetAbility<HealthAbility>()) health->Killed.Remove<&LevelController::Killed>(this);
}

engine::Routine LevelController::MatchRoutine() {
  co_await engine::Wait::Seconds(kStartDelay);
  // Set once, before any fighter exists: a match decided while fighters are still
  // spawning stays decided (no second GameEndEvent, no second payout).
  _isFinish = false;
  co_await InitChars();
  co_await engine::Wait::EndOfFrame();
  // If the player died during spawning, GameEndEvent is already out and no GameStartEvent may
  // follow it.
  if (!_isFinish) HandOver();
}

engine::Routine LevelController::InitChars() {
  // Leaving here keeps _player empty, so HandOver returns at once and the match never starts.
  if (StartPositions.empty() || !StartPositions[0]) {
    engine::Log::Error("The level has no start position for the player", this);
    co_return;
  }
  const std::vector<std::string> playerSkins = _playerManager ? _playerManager->PlayerSkins() : std::vector<std::string>{};
  _player = CreateCharacter(playerSkins, *StartPositions[0]);
  _characters.clear();
  // MaxChar includes the player: with 20 allowed and 8 positions there are 8 fighters, 7 of them
  // bots. The loop starts at 1 because position 0 is the player's.
  const int count = std::min(MaxChar, static_cast<int>(StartPositions.size()));
  for (int i = 1; i < count; ++i) {
    // The player and bots 1 to 4 share the first frame, then i = 5 waits for the next. Deaths can
    // be handled during these waits.
    if (i % kSpawnPerFrame == 0) co_await engine::Wait::NextFrame();
    if (!StartPositions[static_cast<size_t>(i)]) continue;
    const std::vector<std::string> skins = _skinsManager ? _skinsManager->GetRandomSkin() : std::vector<std::string>{};
    if (CharacterUnit* bot = CreateCharacter(skins, *StartPositions[static_cast<size_t>(i)]))
      _characters.emplace_back(bot);
  }
}

// Returns null when the template is missing or has no CharacterUnit; callers have to cope with
// that.
LevelController::CharacterUnit* LevelController::CreateCharacter(const std::vector<std::string>& ids,
                                                                 const engine::Transform& position) {
  if (!CharObject) {
    engine::Log::Error("LevelController has no fighter template (CharObject)", this);
    return nullptr;
  }
  engine::GameObject& object = engine::Instantiate(*CharObject, position.Position(), engine::Quat(1, 0, 0, 0));
  auto* unit = object.GetComponent<CharacterUnit>();
  if (!unit) {
    engine::Log::Error("The fighter template " + CharObject->Path() + " has no CharacterUnit", this);
    return nullptr;
  }
  _spawned.emplace_back(unit);
  // Fighters made at run time get the scene's services as the scene's own objects did.
  if (_scope) {
    std::vector<Kelvash::Core::IInjectable*> injectables;
    object.GetComponentsInChildren<Kelvash::Core::IInjectable>(injectables, true);
    for (Kelvash::Core::IInjectable* injectable : injectables) injectable->Inject(*_scope);
  }
  if (auto* skin = unit->GetAbility<SkinAbility>()) skin->SetSkin(ids);
  // Hooked at creation rather than at the hand-over, so a death during spawning is noticed too.
  if (auto* health = unit->GetAbility<HealthAbility>()) health->Killed.Add<&LevelController::Killed>(this);
  if (auto* dropout = unit->GetAbility<DropoutAbility>()) {
    dropout->SetDirection(CameraTracking ? &CameraTracking->GetTransform() : nullptr);
    dropout->SetCamera(Camera);
  }
  return unit;
}

// Connects the spawned fighters to controls, camera and bot minds, then announces the start.
// Without a living player object nothing is connected or announced.
void LevelController::HandOver() {
  CharacterUnit* player = _player.Get();
  if (!player) return;
  // Units spawned this frame have not had their first Start yet; abilities added
  // to a unit must come after its own set-up.
  player->Pick();
  for (const auto& ref : _characters)
    if (CharacterUnit* bot = ref.Get()) bot->Pick();

  if (PlayerController) PlayerController->SetBaseInput(player->GetAbility<BaseInput>());
  if (CameraTracking) CameraTracking->Setting(player);
  if (PlayerAbility) player->AddAbility<Kelvash::Character::Ability::PlayerAbility>(PlayerAbility);
  if (BotMoveAbilityObj) {
    for (size_t j = 0; j < _characters.size(); ++j) {
      CharacterUnit* bot = _characters[j].Get();
      if (!bot) continue;
      auto* mind = bot->AddAbility<BotMoveAbility>(BotMoveAbilityObj);
      if (!mind) continue;
      // Every other fighter, the player in the bot's own place.
      std::vector<CharacterUnit*> targets;
      targets.reserve(_characters.size());
      // For bots A, B and C, B gets A, the player and C. The list keeps one slot per bot, and a
      // slot is null if its unit has been destroyed.
      for (size_t k = 0; k < _characters.size(); ++k) targets.push_back(k == j ? player : _characters[k].Get());
      mind->SetTargets(targets);
    }
  }
  _started = true;
  // Listeners here run after all minds have their targets and before GameStartEvent goes out.
  HandedOver.Invoke(this);
  if (_eventManager) _eventManager->Send(GameStartEvent());
}

void LevelController::Killed(HealthAbility* health, Damage /*damage*/) {
  // Once the match is decided further deaths change nothing, and those fighters are not switched
  // off later either.
  if (_isFinish) return;
  CharacterUnit* unit = health ? health->Unit() : nullptr;
  if (!unit) return;
  // Must come before the checks below: the win test and the place both rely on the dead bot being
  // gone. Destroyed units are dropped in the same pass.
  std::erase_if(_characters, [unit](const engine::Ref<CharacterUnit>& r) { return r.Get() == unit || !r.Get(); });
  if (unit == _player.Get()) {
    if (PlayerController) PlayerController->SetBaseInput(nullptr);
    engine::Log::Error("You Lose!!!", this);
    // Set before the event is sent, so a death caused by one of its handlers finds the match
    // already decided.
    _isFinish = true;
    if (PlayerController) PlayerController->SetActive(false);
    // The player dying with 3 bots alive gives place 4.
    if (_eventManager) _eventManager->Send(GameEndEvent(false, static_cast<int32_t>(_characters.size()) + 1));
  } else if (_characters.empty()) {
    engine::Log::Error("You Win!!!", this);
    _isFinish = true;
    if (PlayerController) PlayerController->SetActive(false);
    if (_eventManager) _eventManager->Send(GameEndEvent(true, 0));
  }
  // Also runs for the death that decides the match. The reference, rather than a plain pointer,
  // covers a unit destroyed during the wait.
  StartRoutine(SwitchOffLater(engine::Ref<CharacterUnit>(unit), TimeDead));
}

engine::Routine LevelController::SwitchOffLater(engine::Ref<CharacterUnit> unit, float seconds) {
  co_await engine::Wait::Seconds(seconds);
  if (CharacterUnit* u = unit.Get()) u->GetGameObject().SetActive(false);
}

}  // namespace Kelvash::Level
