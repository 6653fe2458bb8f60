#pragma once
// The player's three settings; stored in the local group, so they stay with the device.
#include <string>
#include <string_view>

#include "game/progression/save/BaseSaveData.h"

namespace Kelvash::Setting {

class SettingSaveDate : public Save::BaseSaveData<SettingSaveDate> {
 public:
  static constexpr std::string_view TypeName = "SettingSaveDate";

  bool IsSound = true;
  bool IsMusic = true;
  /// A language code as the localization wrapper names languages; empty until chosen.
  std::string LanguageCode;

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("IsSound", self.IsSound);
    visit("IsMusic", self.IsMusic);
    visit("LanguageCode", self.LanguageCode);
  }
};

}  // namespace Kelvash::Setting
