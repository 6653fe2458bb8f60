#pragma once
// A breakable obstacle (a crate stack, a stall). Besides vanishing with its ring it
// can be broken: it leaves its map cell, hides its visible parts and switches off
// its solid box, plays its effect
// and may drop an item at its pivot. A broken obstacle ignores further Break calls.
//
// In the levels a fighter slamming into it breaks it: a contact with a fighter's
// body at BreakImpactSpeed or faster. Running into it does not (fighters run at 5
// units/s); a dash (11) or a fighter knocked into it does.
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/di/ContainerHooks.h"
#include "game/level/obstacle/BaseLet.h"

namespace engine {
class GameObject;
}
namespace Kelvash::Thing {
class ThingManager;
}

namespace Kelvash::Level {

class BrokenLet final : public BaseLet,
                        public IBrokenLet,
                        public Core::IInjectable,
                        public engine::ICollisionListener {
 public:
  /// The solid box; unset: the first box collider on the object or its children.
  engine::Ref<engine::BoxCollider> Collider;
  /// The breaking effect (its children's systems play too).
  engine::ParticleSystem* ParticleSystem = nullptr;
  /// The visible parts: shown while standing, hidden once broken.
  std::vector<engine::GameObject*> ActiveElements;
  /// Slowest fighter impact that breaks it, units per second; 0: only Break() does.
  float BreakImpactSpeed = 8.0f;

  void Break() override;
  bool IsBroken() const { return _isBroken; }

  /// Standing again (and breakable again); the hidden parts stay hidden.
  void SetDefault() override {
    _isBroken = false;
    Restore();
    if (engine::BoxCollider* box = Collider.Get()) box->SetEnabled(true);
  }
  void SetAnimDestroy(float time) override { StartVanish(time); }
  engine::NavMeshBuildSource GetNavMeshBuildSource(bool /*isWalk*/) const override { return BoxNavSource(Collider); }
  bool ExistsNavMeshBuild() const override { return BoxExistsNavMeshBuild(Collider); }

  /// Takes the level's item manager.
  void Inject(Core::ServiceScope& scope) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void SetThingManager(const Thing::ThingManager* manager) { _thingManager = manager; }

 protected:
  void Awake() override;

 private:
  void DropThing();

  const Thing::ThingManager* _thingManager = nullptr;
  bool _isBroken = false;
};

}  // namespace Kelvash::Level
