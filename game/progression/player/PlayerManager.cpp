/*
 * Keeps the part-to-skin map inside the player's save record and writes the save after changing
 * it. Initialize must run first: until it finds a record, readers see an empty map and changes are
 * dropped. Ownership and the list of required parts come from the skins manager, while this class
 * only records what is worn.
 */
#include "game/progression/player/PlayerManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/progression/save/SaveManager.h"
#include "game/progression/skins/SkinsManager.h"

namespace Kelvash::Player {

using Skins::TypeSkin;

PlayerManager::PlayerManager(Skins::SkinsManager& skinsManager, Save::SaveManager& saveManager)
    : _skinsManager(skinsManager), _saveManager(saveManager) {}

void PlayerManager::Initialize() {
  _saveData = _saveManager.GetSaveData<PlayerSaveData>();
  if (!_saveData) return;
  // A null map must be given a value here, because the next line dereferences it.
  if (!_saveData->PlayerSkins || _saveData->PlayerSkins->Empty()) _saveData->PlayerSkins = PlayerSkinMap{};
  PlayerSkinMap& skins = *_saveData->PlayerSkins;
  for (TypeSkin type : _skinsManager.RequiredSkinTypes()) {
    const std::string defaultId = "Default" + Skins::TypeSkinName(type);
    // Asked only when missing: a returning player already owns the defaults, and
    // the catalogue's "already open" warning would greet them on every start.
    if (!_skinsManager.IsSkinOpen(defaultId)) _skinsManager.TryOpenSkin(defaultId);
    // A part with no key or an empty identifier gets the default; a non-empty choice stays as it
    // was.
    std::string* worn = skins.Find(type);
    if (!worn)
      skins.Set(type, defaultId);
    else if (worn->empty())
      *worn = defaultId;
  }
  _saveManager.Save();
}

// The shared empty map lets this return a reference even without a record, so callers need no null
// check.
const PlayerSkinMap& PlayerManager::DictPlayerSkins() const {
  static const PlayerSkinMap kNone;
  return _saveData && _saveData->PlayerSkins ? *_saveData->PlayerSkins : kNone;
}

std::vector<std::string> PlayerManager::PlayerSkins() const {
  std::vector<std::string> ids;
  for (const auto& [type, id] : DictPlayerSkins())
    if (!id.empty()) ids.push_back(id);
  return ids;
}

bool PlayerManager::IsSkinActive(std::string_view skinId) const {
  const PlayerSkinMap& skins = DictPlayerSkins();
  return std::any_of(skins.begin(), skins.end(), [skinId](const auto& entry) { return entry.second == skinId; });
}

bool PlayerManager::ExistsSkinType(TypeSkin skinType) const {
  const std::string* id = DictPlayerSkins().Find(skinType);
  return id && !id->empty();
}

std::string PlayerManager::GetSkinId(TypeSkin skinType) const {
  const std::string* id = DictPlayerSkins().Find(skinType);
  return id ? *id : std::string();
}

// Ownership is checked before the record, so a skin that isn't open is logged even when there is
// nothing to write to.
void PlayerManager::SetSkin(std::string_view idSkin) {
  if (!_skinsManager.IsSkinOpen(idSkin)) {
    engine::Log::Error(fmt::format("Skin {} isn't open!!!", idSkin));
    return;
  }
  if (!_saveData) return;
  if (!_saveData->PlayerSkins) _saveData->PlayerSkins = PlayerSkinMap{};
  // The catalogue decides the part, so a caller cannot put a skin on the wrong one.
  _saveData->PlayerSkins->Set(_skinsManager.GetSkinType(idSkin), std::string(idSkin));
  _saveManager.Save();
}

void PlayerManager::Undress(TypeSkin skinType) {
  if (IsRequired(skinType) || !_saveData || !_saveData->PlayerSkins) return;
  // Saves only when something was actually removed; undressing a bare part costs no write.
  if (_saveData->PlayerSkins->Remove(skinType)) _saveManager.Save();
}

// Looks for the key alone, so a part holding an empty identifier counts here, though
// ExistsSkinType reports false for it.
bool PlayerManager::IsCanUndress(TypeSkin skinType) const {
  return !IsRequired(skinType) && DictPlayerSkins().Contains(skinType);
}

bool PlayerManager::IsRequired(TypeSkin skinType) const {
  const auto& required = _skinsManager.RequiredSkinTypes();
  return std::find(required.begin(), required.end(), skinType) != required.end();
}

}  // namespace Kelvash::Player
