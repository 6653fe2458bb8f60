#pragma once
// The framework as the composition root sees it: the scene components content
// may place, and the systems made at application start.
namespace engine {
class ComponentRegistry;
}

namespace Torvane {

/// "TimeManager", "Timer" (duration, realtime), "LifetimePool" (templates,
/// initialSpawnCount) and "CooldownComponent" (cooldown).
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);

/// Application start: the lifetime registry, the passive system and the
/// activator-driven ability system.
void StartFrameworkServices();

}  // namespace Torvane
