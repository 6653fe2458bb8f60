#pragma once
// The balance of the game's single currency: level rewards add to it, skin
// purchases spend it. Every applied change sends SoftMoneyUpdateEvent and asks
// the save store for a write. Never throws; main thread only.
#include <cstdint>

#include "game/progression/currency/CurrencySaveData.h"

class EventManager;

namespace Kelvash::Save {
class SaveManager;
}

namespace Kelvash::Currency {

class CurrencyManager {
 public:
  CurrencyManager(EventManager& eventManager, Save::SaveManager& saveManager);

  /// Fetches the currency record (after the save store has loaded).
  void Initialize();

  /// The balance; 0 without a record.
  int32_t SoftMoney() const;
  /// Negative: error "Cant add negative value", nothing else. Otherwise the sum
  /// becomes the balance unless it overflows (then the balance stays); the
  /// event and the write request happen either way.
  void AddSoftMoney(int32_t money);
  /// Spends when 0 <= money <= balance; false (and nothing sent) otherwise.
  bool TrySpendSoftMoney(int32_t money);

 private:
  EventManager& _eventManager;
  Save::SaveManager& _saveManager;
  CurrencySaveData* _saveData = nullptr;
};

}  // namespace Kelvash::Currency
