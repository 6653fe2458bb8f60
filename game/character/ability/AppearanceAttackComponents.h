#pragma once
// Content names of the fighter's look and attack components: CharacterAnimatorAbility,
// SkinAbility, AttackAbility, Weapon, CollisionDetector, FighterPoseDriver, BoneFollower.
namespace engine {
class ComponentRegistry;
}

namespace Kelvash::Character {

void RegisterAppearanceAttackComponents(engine::ComponentRegistry& registry);

}  // namespace Kelvash::Character
