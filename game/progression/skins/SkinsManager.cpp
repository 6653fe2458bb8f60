/*
 * Combines the catalogue with the player's saved list of owned skins: the list queries filter
 * _config.StringSkins, and ownership is asked of _saveData. Until Initialize has obtained the
 * record, every skin counts as closed and none can be opened. Opening a skin changes the record
 * first, then requests the save, then sends the event, so a listener that asks already finds the
 * skin owned.
 */
#include "game/progression/skins/SkinsManager.h"

#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/core/events/NewSkinOpenedEvent.h"
#include "game/progression/save/SaveManager.h"
#include "game/shell/RandUtils.h"

namespace Kelvash::Skins {

using Utils::RandUtils;

SkinsManager::SkinsManager(EventManager& eventManager, Save::SaveManager& saveManager, const SkinsConfig& config)
    : _eventManager(eventManager), _saveManager(saveManager), _config(config) {}

void SkinsManager::Initialize() { _saveData = _saveManager.GetSaveData<SkinsSaveData>(); }

bool SkinsManager::IsSkinOpen(std::string_view idSkin) const { return _saveData && _saveData->IsOpenSkin(idSkin); }

void SkinsManager::TryOpenSkin(std::string_view idSkin) {
  if (IsSkinOpen(idSkin)) {
    engine::Log::Warning("Skin is already open!!!");
    return;
  }
  if (!_config.IsExist(idSkin)) {
    engine::Log::Error("Skin isn't exist!!!");
    return;
  }
  if (!_saveData) return;  // the save store already said the record is missing
  _saveData->OpenSkin(idSkin);
  _saveManager.Save();
  _eventManager.Send(NewSkinOpenedEvent(std::string(idSkin)));
}

// The pointers aim into the config's own vector; the caller owns the list but not the entries.
std::vector<const BaseSkinData*> SkinsManager::GetSkins(TypeSkin type) const {
  std::vector<const BaseSkinData*> skins;
  for (const auto& skin : _config.StringSkins)
    if (skin.SkinType == type) skins.push_back(&skin);
  return skins;
}

std::vector<const BaseSkinData*> SkinsManager::GetAllCloseSkin() const {
  std::vector<const BaseSkinData*> skins;
  for (const auto& skin : _config.StringSkins)
    if (!IsSkinOpen(skin.IdSkin)) skins.push_back(&skin);
  return skins;
}

std::vector<const BaseSkinData*> SkinsManager::GetCloseSkins(TypeSkin type) const {
  std::vector<const BaseSkinData*> skins;
  for (const auto& skin : _config.StringSkins)
    if (skin.SkinType == type && !IsSkinOpen(skin.IdSkin)) skins.push_back(&skin);
  return skins;
}

// The static empty list gives callers a valid reference when there is no record. Opening a skin
// may move the strings of the live list, so don't hold on to an element across TryOpenSkin.
const std::vector<std::string>& SkinsManager::GetAllOpenSkinId() const {
  static const std::vector<std::string> kNone;
  return _saveData ? _saveData->OpenSkins() : kNone;
}

bool SkinsManager::IsAllSkinsOpen() const {
  for (const auto& skin : _config.StringSkins)
    if (!IsSkinOpen(skin.IdSkin)) return false;
  return true;
}

// Draws from the whole catalogue without asking what the player owns, and gives at most six
// identifiers.
std::vector<std::string> SkinsManager::GetRandomSkin() const {
  std::vector<std::string> look;
  look.reserve(6);
  auto pick = [this, &look](TypeSkin type) {
    std::vector<std::string> ids;
    for (const auto& skin : _config.StringSkins)
      if (skin.SkinType == type) ids.push_back(skin.IdSkin);
    // A part without entries is skipped before the draw, so GetRandomObject is not handed an empty
    // list.
    if (!ids.empty()) look.push_back(RandUtils::GetRandomObject(ids));
  };
  pick(TypeSkin::Body);
  pick(TypeSkin::Eye);
  pick(TypeSkin::Face);
  // Each optional part has its own one-in-five draw.
  if (RandUtils::Range(0, 5) == 1) pick(TypeSkin::Head);
  if (RandUtils::Range(0, 5) == 1) pick(TypeSkin::Bodypart);
  if (RandUtils::Range(0, 5) == 1) pick(TypeSkin::Tail);
  return look;
}

}  // namespace Kelvash::Skins
