/*
 * Hands the player's fighter over to a bot mind. Awake subscribes to the HandedOver event of the
 * LevelController on the same object, the handler swaps the steering when that event fires, and
 * OnDestroy unsubscribes through the reference Awake stored.
 */
#include "game/level/match/MatchAutoplay.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PlayerController.h"
#include "game/character/bot/BotMoveAbility.h"
#include "game/level/match/LevelController.h"

namespace Kelvash::Level {

void MatchAutoplay::Awake() {
  LevelController* controller = GetComponent<LevelController>();
  if (!controller) {
    engine::Log::Error("MatchAutoplay needs a LevelController on its object", this);
    return;
  }
  _controller = controller;
  controller->HandedOver.Add<&MatchAutoplay::OnHandedOver>(this);
}

void MatchAutoplay::OnDestroy() {
  if (LevelController* controller = _controller.Get()) controller->HandedOver.Remove<&MatchAutoplay::OnHandedOver>(this);
}

void MatchAutoplay::OnHandedOver(LevelController* controller) {
  auto* player = controller->Player();
  // Leaving here, before the base input is cleared, keeps the fighter on its normal controls when
  // there is no mind to copy.
  if (!player || !controller->BotMoveAbilityObj) return;
  if (controller->PlayerController) controller->PlayerController->SetBaseInput(nullptr);
  auto* mind = player->AddAbility<Kelvash::Character::Bot::BotMoveAbility>(controller->BotMoveAbilityObj);
  if (mind) mind->SetTargets(controller->Characters());
}

}  // namespace Kelvash::Level
