/*
 * Hides the meshes under ParentObject, then shows those whose object names match the chosen skins.
 * The SkinsManager turns skin ids into names and has to be set, by Inject or the setter, before
 * SetSkin can show anything.
 */
#include "game/character/ability/SkinAbility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/CharacterUnit.h"
#include "game/core/di/ServiceScope.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/progression/skins/StringSkinData.h"

namespace Kelvash::Character::Ability {

void SkinAbility::Inject(Kelvash::Core::ServiceScope& scope) {
  // A scope without a manager leaves one set earlier in place.
  if (auto* manager = scope.TryResolve<Skins::SkinsManager>()) _skinsManager = manager;
}

void SkinAbility::SetSkin(const std::vector<std::string>& skinIds) {
  if (!ParentObject) return;
  _collected.clear();
  ParentObject->GetComponentsInChildren<engine::MeshRenderer>(_collected, true);
  for (engine::MeshRenderer* renderer : _collected)
    if (std::find(IgnoreMeshs.begin(), IgnoreMeshs.end(), renderer) == IgnoreMeshs.end())
      renderer->GetGameObject().SetActive(false);
  // Hiding is already done here, so without a catalogue no skin mesh is shown.
  if (!_skinsManager) return;
  for (const std::string& id : skinIds) {
    const auto* skin = _skinsManager->GetSkinData<Skins::StringSkinData>(id);
    if (!skin) continue;
    for (engine::MeshRenderer* renderer : _collected)
      if (renderer->GetGameObject().Name() == skin->NameObj) {
        renderer->GetGameObject().SetActive(true);
        // The first renderer with the name wins; later ones with the same name stay as they are.
        break;
      }
  }
}

}  // namespace Kelvash::Character::Ability
