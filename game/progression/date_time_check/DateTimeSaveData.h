#pragma once
// The trusted clock's saved references (local group, key "DateTimeSaveData"):
// source class name → that source's own text. Only the time-since-boot source
// saves anything, so the map holds at most "DateTimeSystemUnasleep". Null until
// the first online success.
#include <optional>
#include <string>
#include <string_view>

#include "game/progression/save/BaseSaveData.h"
#include "game/progression/save/InsertionMap.h"

namespace Kelvash::DateTimeCheck {

class DateTimeSaveData : public Save::BaseSaveData<DateTimeSaveData> {
 public:
  static constexpr std::string_view TypeName = "DateTimeSaveData";

  std::optional<Save::InsertionMap<std::string, std::string>> DateTimeDatas;

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("DateTimeDatas", self.DateTimeDatas);
  }
};

}  // namespace Kelvash::DateTimeCheck
