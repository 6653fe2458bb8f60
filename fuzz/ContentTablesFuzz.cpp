// The content tables read at start-up: the layer table, animator controllers, the
// skins catalogue, the shop, the time services and the localization terms. Each
// reader either accepts the text or stops with one ContentError (or, for the term
// tables, returns its error text).
#include "FuzzSupport.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/progression/date_time_check/TimeServicesConfig.h"
#include "game/progression/shop/ShopConfig.h"
#include "game/progression/skins/SkinsConfig.h"
#include "game/shell/localization/TermTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size < 1) return 0;
  const std::string_view text = fuzz::Text(data + 1, size - 1);
  const int which = data[0] % 6;
  if (which == 5) {
    std::string error;
    (void)Kelvash::Localization::TermTable::Parse(text, error);
    return 0;
  }
  fuzz::ExpectContentErrorsOnly([&] {
    const nlohmann::json json = engine::ParseContentJson(text, "fuzz.json");
    switch (which) {
      case 0: (void)engine::PhysicsSettings::FromJson(json, "fuzz.json"); break;
      case 1: (void)engine::ParseAnimatorController(json, "fuzz.json"); break;
      case 2: (void)Kelvash::Skins::SkinsConfig::FromJson(json, "fuzz.json"); break;
      case 3: (void)Kelvash::Shop::ShopConfig::FromJson(json, "fuzz.json"); break;
      case 4: (void)Kelvash::DateTimeCheck::TimeServicesConfig::FromJson(json); break;
    }
  });
  return 0;
}
