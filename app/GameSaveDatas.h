#pragma once
// The game's save records, in registration order: the progress group under
// "SaveDatas", the local group (device settings, clock reference) under
// "LocalSaveDatas". The table lives with the composition root, which builds the
// store and links every service whose record it holds; the save store itself
// knows none of them.
#include "game/progression/currency/CurrencySaveData.h"
#include "game/progression/date_time_check/DateTimeSaveData.h"
#include "game/progression/player/PlayerSaveData.h"
#include "game/progression/save/SaveDataRegistry.h"
#include "game/progression/setting/SettingSaveDate.h"
#include "game/progression/shop/ShopSaveData.h"
#include "game/progression/skins/SkinsSaveData.h"

namespace Kelvash::Save {

inline SaveDataRegistry GameSaveDatas() {
  SaveDataRegistry registry;
  registry.AddProgress<Skins::SkinsSaveData>()
      .AddProgress<Player::PlayerSaveData>()
      .AddProgress<Currency::CurrencySaveData>()
      .AddProgress<Shop::ShopSaveData>();
  registry.AddLocal<Setting::SettingSaveDate>().AddLocal<DateTimeCheck::DateTimeSaveData>();
  return registry;
}

}  // namespace Kelvash::Save
