#pragma once
// Answers every question about the skin catalogue, records newly owned skins
// and draws random looks for the bots. Never throws; main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/skins/SkinsConfig.h"
#include "game/progression/skins/SkinsSaveData.h"

class EventManager;

namespace Kelvash::Save {
class SaveManager;
}

namespace Kelvash::Skins {

class SkinsManager {
 public:
  SkinsManager(EventManager& eventManager, Save::SaveManager& saveManager, const SkinsConfig& config);

  /// Fetches the skins record (after the save store has loaded).
  void Initialize();

  const std::vector<TypeSkin>& RequiredSkinTypes() const { return _config.RequiredSkinTypes; }
  const SkinsConfig& Config() const { return _config; }

  bool ExistsSkin(std::string_view idSkin) const { return _config.IsExist(idSkin); }
  bool IsSkinOpen(std::string_view idSkin) const;
  /// Owned already: warning "Skin is already open!!!". Not in the catalogue:
  /// error "Skin isn't exist!!!". Else owned, a write requested, NewSkinOpenedEvent sent.
  void TryOpenSkin(std::string_view idSkin);

  TypeSkin GetSkinType(std::string_view idSkin) const { return _config.GetSkinType(idSkin); }
  const BaseSkinData* GetSkinData(std::string_view idSkin) const { return _config.GetSkin(idSkin); }
  /// The entry if it is a T (callers ask for StringSkinData), else null.
  template <class T>
  const T* GetSkinData(std::string_view idSkin) const {
    return dynamic_cast<const T*>(GetSkinData(idSkin));
  }
  BaseSkinData GetEmptySkin(TypeSkin type) const { return _config.GetEmptySkin(type); }
  TypeRaritySkinInfo GetTypeRaritySkinInfo(TypeRaritySkin rarity) const {
    return _config.GetTypeRaritySkinInfo(rarity);
  }

  /// New lists of catalogue entries, in catalogue order.
  std::vector<const BaseSkinData*> GetSkins(TypeSkin type) const;
  std::vector<const BaseSkinData*> GetAllCloseSkin() const;
  std::vector<const BaseSkinData*> GetCloseSkins(TypeSkin type) const;
  /// The live list of owned identifiers.
  const std::vector<std::string>& GetAllOpenSkinId() const;
  /// True when every catalogue entry is owned (true for an empty catalogue).
  bool IsAllSkinsOpen() const;

  /// A bot's look: a Body, an Eye and a Face, then each of Head, Bodypart and
  /// Tail with chance 1/5, in that order. A part without catalogue entries is skipped.
  std::vector<std::string> GetRandomSkin() const;

 private:
  EventManager& _eventManager;
  Save::SaveManager& _saveManager;
  const SkinsConfig& _config;
  SkinsSaveData* _saveData = nullptr;
};

}  // namespace Kelvash::Skins
