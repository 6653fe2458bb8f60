#pragma once
// Content names of the hit reaction, health, buff and health display components:
// GetCollisionHitAbility, HealthAbility, BuffAbility, HealthBarAbility, HealthBar,
// DamageNumbersAbility, DamageNumbers.
namespace engine {
class ComponentRegistry;
}

namespace Kelvash::Character {

void RegisterDamageHealthComponents(engine::ComponentRegistry& registry);

}  // namespace Kelvash::Character
