#pragma once
// Which skin the player's fighter wears on each part. Every required part
// always wears something: its "Default<Part>" skin unless another is chosen.
// Never throws; main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/player/PlayerSaveData.h"

namespace Kelvash::Save {
class SaveManager;
}
namespace Kelvash::Skins {
class SkinsManager;
}

namespace Kelvash::Player {

class PlayerManager {
 public:
  PlayerManager(Skins::SkinsManager& skinsManager, Save::SaveManager& saveManager);

  /// Fetches the record and fills every required part (after the skin catalogue).
  void Initialize();

  /// The live map part -> worn skin (not a copy); empty without a record.
  const PlayerSkinMap& DictPlayerSkins() const;
  /// The worn identifiers in the map's order, leaving out empty values.
  std::vector<std::string> PlayerSkins() const;
  bool IsSkinActive(std::string_view skinId) const;
  /// The part has a key with a non-empty identifier.
  bool ExistsSkinType(Skins::TypeSkin skinType) const;
  /// The worn identifier, or empty when the part has no key.
  std::string GetSkinId(Skins::TypeSkin skinType) const;
  /// Wears an owned skin on its part; "Skin <id> isn't open!!!" otherwise.
  void SetSkin(std::string_view idSkin);
  /// Takes the part's skin off unless the part is required.
  void Undress(Skins::TypeSkin skinType);
  bool IsCanUndress(Skins::TypeSkin skinType) const;

 private:
  bool IsRequired(Skins::TypeSkin skinType) const;

  Skins::SkinsManager& _skinsManager;
  Save::SaveManager& _saveManager;
  PlayerSaveData* _saveData = nullptr;
};

}  // namespace Kelvash::Player
