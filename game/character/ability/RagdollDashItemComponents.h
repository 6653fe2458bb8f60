#pragma once
// Content names of the ragdoll, drop-out, dash, pick-up and item components:
// RagdollAbility, RigStabilizationAbility, DropoutAbility, SwitcherObjectAbility,
// DashAbility, PickUpAbility, DropCharacterTrigger, ItemBuff, GloveItem, ItemBob.
namespace engine {
class ComponentRegistry;
}

namespace Kelvash::Character {

void RegisterRagdollDashItemComponents(engine::ComponentRegistry& registry);

}  // namespace Kelvash::Character
