#pragma once
// Registration of every fighter component under its content name, and the level
// scope's fighter services. RegisterCharacterComponents calls each area's own
// registration; the executable and the tests call it once per registry.
namespace engine {
class ComponentRegistry;
}
namespace Kelvash::Core {
class ServiceScope;
}

namespace Kelvash::Character {

/// Every fighter component (unit, body, input, control, movement and the other areas).
void RegisterCharacterComponents(engine::ComponentRegistry& registry);
/// Unit, body, input, player control, movement and rotation only.
void RegisterUnitComponents(engine::ComponentRegistry& registry);
/// Binds the level's fighter services (the batched ground check).
void BindCharacterLevelServices(Kelvash::Core::ServiceScope& scope);

}  // namespace Kelvash::Character
