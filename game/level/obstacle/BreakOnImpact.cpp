/*
 * Filters collisions down to hard hits by a fighter and passes them to the BrokenLet on this
 * object or above it.
 */
#include "game/level/obstacle/BreakOnImpact.h"

#include "engine/core/GameObject.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Collision.h"
#include "game/character/CharacterUnit.h"
#include "game/level/obstacle/BrokenLet.h"

namespace Kelvash::Level {

void BreakOnImpact::OnCollisionEnter(const engine::Collision& collision) {
  // The limit itself counts: at 8.0 an impact breaks the obstacle, 7.9 does not.
  if (engine::Vec::Magnitude(collision.RelativeVelocity()) < MinImpactSpeed) return;
  const engine::GameObject* other = collision.GetGameObject();
  if (!other || !other->GetComponentInParent<Character::CharacterUnit>()) return;
  if (BrokenLet* let = GetComponentInParent<BrokenLet>()) let->Break();
}

}  // namespace Kelvash::Level
