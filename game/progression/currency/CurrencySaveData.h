#pragma once
// The soft-money balance. It never becomes negative: negative writes are ignored.
#include <cstdint>
#include <string_view>

#include "game/progression/save/BaseSaveData.h"

namespace Kelvash::Currency {

class CurrencySaveData : public Save::BaseSaveData<CurrencySaveData> {
 public:
  static constexpr std::string_view TypeName = "CurrencySaveData";

  int32_t SoftMoney() const { return _softMoney; }
  void SetSoftMoney(int32_t value) {
    if (value >= 0) _softMoney = value;
  }

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("_softMoney", self._softMoney);
  }

 private:
  int32_t _softMoney = 0;
};

}  // namespace Kelvash::Currency
