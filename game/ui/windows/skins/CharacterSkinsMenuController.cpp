/*
 * Turns a part and a skin id into one visible object: the skins manager supplies the id's data,
 * and its NameObj is matched against the names of the part's objects. The methods that read the
 * object lists first go through CollectParts, so parts given as a parent are expanded in time. The
 * services must be set before a skin can be shown. _isSkinSetting links SetSkin and Start: it
 * records that an object was switched on, whichever of the two runs first.
 */
#include "game/ui/windows/skins/CharacterSkinsMenuController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/di/ServiceScope.h"
#include "game/progression/player/PlayerManager.h"
#include "game/progression/skins/SkinEnumNames.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/progression/skins/StringSkinData.h"

namespace Kelvash::Character {

void CharacterSkinsMenuController::Inject(Core::ServiceScope& scope) {
  SetServices(scope.TryResolve<Skins::SkinsManager>(), scope.TryResolve<Player::PlayerManager>());
}

void CharacterSkinsMenuController::SetServices(const Skins::SkinsManager* skins, const Player::PlayerManager* player) {
  _skinsManager = skins;
  _playerManager = player;
}

void CharacterSkinsMenuController::Start() {
  CollectParts();
  // A skin shown before Start ran, such as a preview, would be wiped by the hiding below, so the
  // figure is left as it is.
  if (_isSkinSetting) return;
  for (CharTypeSkins& part : CharSkins)
    for (engine::GameObject* obj : part.SkinObjs)
      if (obj) obj->SetActive(false);
  if (IsStartCurSkin) SetActiveSkin();
}

CharacterSkinsMenuController::CharTypeSkins* CharacterSkinsMenuController::Find(Skins::TypeSkin type) {
  CollectParts();
  for (CharTypeSkins& part : CharSkins)
    if (part.Type == type) return &part;
  return nullptr;
}

void CharacterSkinsMenuController::CollectParts() {
  for (CharTypeSkins& part : CharSkins) {
    if (!part.SkinObjsUnder) continue;
    const std::string prefix = Skins::TypeSkinName(part.Type) + "_";
    engine::GameObject* under = part.SkinObjsUnder;
    // Cleared so that the children are gathered once; a second pass would append the same objects
    // again.
    part.SkinObjsUnder = nullptr;
    for (size_t i = 0; i < under->ChildCount(); ++i) {
      engine::GameObject* child = under->Child(i);
      // rfind from position 0 tests the start of the name only: with the prefix "Body_",
      // "Body_Camo" matches and "Old_Body_Camo" does not.
      if (child->Name().rfind(prefix, 0) == 0) part.SkinObjs.push_back(child);
    }
  }
}

void CharacterSkinsMenuController::SetSkin(Skins::TypeSkin type, std::string_view id) {
  CharTypeSkins* part = Find(type);
  if (!part) {
    engine::Log::Error(fmt::format("Type {0} for skin isn't find!!!", Skins::TypeSkinName(type)), this);
    return;
  }
  // Everything goes off before the id is looked at, so an empty or unknown id leaves the part bare
  // instead of keeping the old skin.
  for (engine::GameObject* obj : part->SkinObjs)
    if (obj) obj->SetActive(false);
  if (id.empty() || !_skinsManager) return;
  const auto* skin = _skinsManager->GetSkinData<Skins::StringSkinData>(id);
  if (!skin) return;
  for (engine::GameObject* obj : part->SkinObjs) {
    // The names must be equal in full, and the search ends at the first match, so one object at
    // most is switched on.
    if (obj && obj->Name() == skin->NameObj) {
      obj->SetActive(true);
      _isSkinSetting = true;
      return;
    }
  }
  engine::Log::Error("Skin isn't find!!!", this);
}

void CharacterSkinsMenuController::SetActiveSkin() {
  if (!_playerManager) return;
  const Player::PlayerSkinMap& worn = _playerManager->DictPlayerSkins();
  for (const auto& [type, id] : worn) SetSkin(type, id);
  // SetSkin touches just the parts that have a key in the map; the others could still show a
  // preview and are hidden here.
  ResetUnuse(worn);
}

void CharacterSkinsMenuController::ResetUnuse(const Player::PlayerSkinMap& skins) {
  CollectParts();
  for (CharTypeSkins& part : CharSkins) {
    if (skins.Contains(part.Type)) continue;
    for (engine::GameObject* obj : part.SkinObjs)
      if (obj) obj->SetActive(false);
  }
}

engine::GameObject* CharacterSkinsMenuController::ShownObject(Skins::TypeSkin type) {
  CollectParts();
  for (const CharTypeSkins& part : CharSkins)
    if (part.Type == type)
      for (engine::GameObject* obj : part.SkinObjs)
        if (obj && obj->ActiveSelf()) return obj;
  return nullptr;
}

}  // namespace Kelvash::Character
