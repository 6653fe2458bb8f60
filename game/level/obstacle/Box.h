#pragma once
// A box fighters can punch: an ability of its own unit (a CharacterUnit with a
// HealthAbility). When its health runs out it bursts into fragments pushed away
// from the attacker, drops a weapon item where it stood, and TimeDestroy seconds
// later switches its unit off and puts itself back together. A weapon it dropped
// that nobody took goes back to the pool when the box switches off; a weapon that
// went back meanwhile (and may lie elsewhere for another box now) is left alone.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routines/Routine.h"
#include "framework/unit_framework/Ability.h"
#include "game/character/CharacterUnit.h"
#include "game/character/GloveItem.h"
#include "game/character/ability/Damage.h"
#include "game/core/di/ContainerHooks.h"

namespace Kelvash::Character::Ability {
class HealthAbility;
}
namespace Kelvash::Thing {
class ThingManager;
}

namespace Kelvash::Level {

class Box final : public Torvane::UnitFramework::Ability<Character::CharacterUnit>, public Core::IInjectable {
  TORVANE_LIFETIME_CLASS(Box, Torvane::UnitFramework::Ability<Character::CharacterUnit>)

 public:
  /// The push on each fragment, applied once as a continuous force (newtons).
  static constexpr float kBurstForce = 30.0f;

  /// The intact box's collider.
  engine::Collider* MainCollider = nullptr;
  /// The fragments.
  std::vector<engine::Rigidbody*> Parts;
  /// The intact box's visuals, and the object holding the fragments.
  engine::GameObject* FullObject = nullptr;
  engine::GameObject* PartObject = nullptr;
  /// Seconds from bursting until the box switches off.
  float TimeDestroy = 3.0f;

  /// Bursts at once, pushing the fragments horizontally away from `position`.
  void Break(engine::Vec3 position);
  /// Intact again: whole visuals, fragments kinematic at their starting places, collider on.
  void ResetBox();

  bool IsBurst() const { return _isBurst; }
  /// The weapon item this box placed last, while it is still that placing.
  Items::GloveItem* Glove() const;

  void Inject(Core::ServiceScope& scope) override;
  void SetThingManager(const Thing::ThingManager* manager) { _thingManager = manager; }

 protected:
  void Initialize() override;
  void Dispose() override;
  void OnDeactivated() override;

 private:
  void OnKilled(Character::Ability::HealthAbility* health, Character::Ability::Damage damage);
  engine::Routine SwitchOffLater();

  const Thing::ThingManager* _thingManager = nullptr;
  engine::Ref<Character::Ability::HealthAbility> _health;
  std::vector<engine::Vec3> _startPositions;
  engine::Ref<Items::GloveItem> _glove;
  uint32_t _gloveSerial = 0;
  bool _isBurst = false;
};

}  // namespace Kelvash::Level
