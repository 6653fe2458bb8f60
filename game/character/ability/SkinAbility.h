#pragma once
// Dresses a fighter: every skin mesh under ParentObject is switched off, then the
// mesh objects named by the chosen skins' NameObj are switched on. Renderers in
// IgnoreMeshs (the bare rig: head, hands, legs...) are never switched off.
#include <string>
#include <vector>

#include "framework/unit_framework/Ability.h"
#include "game/core/di/ContainerHooks.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace Kelvash::Skins {
class SkinsManager;
}

namespace Kelvash::Character {
class CharacterUnit;
}

namespace Kelvash::Character::Ability {

class SkinAbility final : public Torvane::UnitFramework::Ability<CharacterUnit>, public Kelvash::Core::IInjectable {
  TORVANE_LIFETIME_CLASS(SkinAbility, Torvane::UnitFramework::Ability<CharacterUnit>)

 public:
  /// The object under which the skin meshes live.
  engine::GameObject* ParentObject = nullptr;
  /// Renderers that dressing never switches off.
  std::vector<engine::MeshRenderer*> IgnoreMeshs;

  /// The skin catalogue; comes from the scope that builds the fighter.
  void Inject(Kelvash::Core::ServiceScope& scope) override;
  Skins::SkinsManager* GetSkinsManager() const { return _skinsManager; }
  void SetSkinsManager(Skins::SkinsManager* manager) { _skinsManager = manager; }

  /// Dresses the fighter in these skins (ids the catalogue does not know, and
  /// names without a matching mesh, are skipped silently).
  void SetSkin(const std::vector<std::string>& skinIds);

 private:
  Skins::SkinsManager* _skinsManager = nullptr;
  std::vector<engine::MeshRenderer*> _collected;  // reused between dressings
};

}  // namespace Kelvash::Character::Ability
