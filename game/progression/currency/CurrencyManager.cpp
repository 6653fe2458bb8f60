/*
 * Changes the balance held in the save record that Initialize fetches; until then the balance
 * reads as 0 and no change is applied. An applied change writes the record first, then sends the
 * event, then asks for the save, so listeners already read the new balance.
 */
#include "game/progression/currency/CurrencyManager.h"

#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/core/events/SoftMoneyUpdateEvent.h"
#include "game/progression/save/SaveManager.h"

namespace Kelvash::Currency {

CurrencyManager::CurrencyManager(EventManager& eventManager, Save::SaveManager& saveManager)
    : _eventManager(eventManager), _saveManager(saveManager) {}

void CurrencyManager::Initialize() { _saveData = _saveManager.GetSaveData<CurrencySaveData>(); }

int32_t CurrencyManager::SoftMoney() const { return _saveData ? _saveData->SoftMoney() : 0; }

void CurrencyManager::AddSoftMoney(int32_t money) {
  if (money < 0) {
    engine::Log::Error("Cant add negative value");
    return;
  }
  if (!_saveData) return;
  // Wrapping 32-bit addition (done unsigned, which is defined); a wrapped sum is negative and refused.
  const auto sum = static_cast<int32_t>(static_cast<uint32_t>(_saveData->SoftMoney()) + static_cast<uint32_t>(money));
  // At 2147483647, adding 1 wraps to -2147483648, which the setter ignores, so the balance stays.
  _saveData->SetSoftMoney(sum);
  _eventManager.Send(SoftMoneyUpdateEvent{});
  _saveManager.Save();
}

bool CurrencyManager::TrySpendSoftMoney(int32_t money) {
  if (money < 0 || !_saveData) return false;
  if (_saveData->SoftMoney() < money) return false;
  // Cannot go below zero after the check above; spending 0 passes too, and still notifies and
  // saves.
  _saveData->SetSoftMoney(_saveData->SoftMoney() - money);
  _eventManager.Send(SoftMoneyUpdateEvent{});
  _saveManager.Save();
  return true;
}

}  // namespace Kelvash::Currency
