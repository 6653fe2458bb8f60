#pragma once
// Hangs a health bar widget on the fighter while the fighter lives: taken from
// the object pool on activation (under the dynamic canvas), returned on
// deactivation. Death and the end of the match hold the ability off, so the bar
// goes away. A PlayerAbility added later switches the bar to the player's look.
#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "framework/unit_framework/Ability.h"
#include "framework/unit_framework/IAbility.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/Damage.h"
#include "game/character/ability/HealthAbility.h"
#include "game/core/di/ContainerHooks.h"
#include "game/character/ability/DamageHealthComponents.h"

class EventManager;
namespace engine {
class Transform;
}
class HealthBar;

class HealthBarAbility final : public Torvane::UnitFramework::Ability<Kelvash::Character::CharacterUnit>,
                               public Kelvash::Core::IInjectable {
  TORVANE_LIFETIME_CLASS(HealthBarAbility, Torvane::UnitFramework::Ability<Kelvash::Character::CharacterUnit>)

 public:
  /// The bar widget prefab (its root carries a HealthBar).
  const engine::PrefabPtr& HpBarTemplate() const { return _hpBarTemplate; }
  void SetHpBarTemplate(engine::PrefabPtr prefab) { _hpBarTemplate = std::move(prefab); }
  /// The point on the fighter the bar hangs above (the unit's own transform if unset).
  engine::Transform* HpBarPoint() const;
  void SetHpBarPoint(engine::Transform* point) { _hpBarPoint = point; }

  Kelvash::Character::Ability::HealthAbility* Health() const { return _health.Get(); }
  /// The widget in use, or null while the ability is held off.
  HealthBar* Bar() const;

  /// Subscribes to the end of the match on the level's event bus.
  void Inject(Kelvash::Core::ServiceScope& scope) override;

 protected:
  void Construct() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Destroy() override;

 private:
  friend void Kelvash::Character::RegisterDamageHealthComponents(engine::ComponentRegistry& registry);

  void OnKilled(Kelvash::Character::Ability::HealthAbility* health, Kelvash::Character::Ability::Damage damage);
  void OnAbilityAdded(Torvane::UnitFramework::IAbility<Kelvash::Character::CharacterUnit>* ability);
  void OnGameEnd();
  bool IsPlayer() const;

  engine::PrefabPtr _hpBarTemplate;
  engine::Transform* _hpBarPoint = nullptr;
  engine::Ref<Kelvash::Character::Ability::HealthAbility> _health;
  engine::Vec3 _templateScale{1.0f};
  EventManager* _eventManager = nullptr;
  engine::Ref<engine::GameObject> _hpBarObject;
};
