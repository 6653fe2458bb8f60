/*
 * Connects the framework to the engine in two separate steps: one teaches the component registry
 * how to build scene components from content fields, the other brings up the services that run
 * without being placed in a scene.
 */
#include "framework/unit_framework/FrameworkComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "framework/lifetime_management/Lifetime.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "framework/time_management/TimeManager.h"
#include "framework/time_management/Timer.h"
#include "framework/unit_framework/ActiveAbilitySystem.h"
#include "framework/unit_framework/CooldownComponent.h"
#include "framework/unit_framework/PassiveSystem.h"

namespace Torvane {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
  using namespace TimeManagement;
  using namespace LifetimeManagement;
  using namespace UnitFramework;
  registry.Register<TimeManager>("TimeManager");
  registry.Register<Timer>("Timer", [](Timer& timer, const engine::FieldReader& f) {
    // Each field starts from the component's current value and is set only if Read reports it, so
    // a field left out of the content keeps the component's own default.
    bool realtime = timer.Realtime();
    if (f.Read("realtime", realtime)) timer.SetRealtime(realtime);
    float duration = timer.Duration();
    if (f.Read("duration", duration)) {
      // Zero is accepted; only values below it are reported as a failure.
      if (duration < 0.0f) f.Fail("duration", "cannot be negative");
      timer.SetDuration(duration);
    }
  });
  registry.Register<LifetimePool>("LifetimePool", [](LifetimePool& pool, const engine::FieldReader& f) {
    f.ReadPrefabs("templates", pool.Templates());
    int count = pool.InitialSpawnCount();
    if (f.Read("initialSpawnCount", count)) pool.SetInitialSpawnCount(count);
  });
  registry.Register<CooldownComponent>("CooldownComponent", [](CooldownComponent& c, const engine::FieldReader& f) {
    float cooldown = c.Cooldown();
    if (f.Read("cooldown", cooldown)) c.SetCooldown(cooldown);
  });
}

void StartFrameworkServices() {
  // The lifetime registry comes first because both systems learn of their abilities through it.
  LifetimeManagement::Lifetime::InitializeOnLoad();
  UnitFramework::PassiveSystem::CreateInstance();
  UnitFramework::ActiveAbilitySystem::CreateInstance();
}

}  // namespace Torvane
