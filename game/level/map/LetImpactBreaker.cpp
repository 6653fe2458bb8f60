#include "game/level/map/LetImpactBreaker.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/character/CharacterUnit.h"
#include "game/level/base/ILet.h"

namespace Kelvash::Level {

void LetImpactBreaker::OnCollisionEnter(const engine::Collision& collision) {
  if (glm::length(collision.RelativeVelocity()) < MinImpactSpeed) return;
  // A fighter's body or one of its limbs; a box's fragments and loose items do not count.
  engine::GameObject* other = collision.GetGameObject();
  if (!other || !other->GetComponentInParent<Character::CharacterUnit>()) return;
  if (auto* let = GetComponent<IBrokenLet>()) let->Break();
}

}  // namespace Kelvash::Level
