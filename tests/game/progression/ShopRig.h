/*
 * Wires a ShopManager to working services, an in-memory clock and a listener, so that shop tests
 * can drive it frame by frame. A test builds a ShopRig, calls Start() once, then sets the clock
 * and calls Frame() as often as it needs. Results are read from the shop's lists, from the save
 * record or from the events the listener collected over the bus. Time moves only when a test
 * assigns it.
 */
#pragma once
// A shop over the real progression services (save store, currency, skins,
// player) with a trusted clock the test sets by hand, and a listener for what the
// shop announces.
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgressionServices.h"
#include "game/core/events/SkinShopTimeUpdateEvent.h"
#include "game/core/events/SkinShopUpdateEvent.h"
#include "game/progression/date_time_check/ITrustedClock.h"
#include "game/progression/shop/ShopManager.h"
#include "game/progression/shop/ShopSaveData.h"

namespace Kelvash::Shop::test {

using Save::DateTime;

/// 2026-03-01 at hh:mm:ss UTC, plus a fraction of a second.
inline DateTime Day(int hour, int minute = 0, int second = 0, double fraction = 0) {
  // The result of TryFromFields is not looked at, so the arguments must form a valid time. The
  // fraction is added afterwards: Day(13, 0, 1, 0.2) is 13:00:01.2.
  DateTime t;
  DateTime::TryFromFields(2026, 3, 1, hour, minute, second, 0, Save::DateTimeKind::Utc, t);
  return t.AddSeconds(fraction);
}

// Both fields are open for tests to change between frames. GetDateTime() hands out a reference to
// Now, so an assignment is seen at the next read.
class HandClock final : public DateTimeCheck::ITrustedClock {
 public:
  bool Validated = true;
  // Noon is the first fill's time in tests that leave the clock alone, and their expected periods
  // count from it.
  DateTime Now = Day(12);
  bool IsTimeValidate() const override { return Validated; }
  const DateTime& GetDateTime() const override { return Now; }
};

/// Defaults for the three required parts (owned from the start) plus `extra`
/// skins per part, with `tails` Tail skins instead; rarities cycle.
inline Skins::SkinsConfig ShopCatalogue(int extra = 4, int tails = 4) {
  // Index i takes rarity i % 5, so the default four skins per part stop at Legendary; with six,
  // the fifth is Premium and the sixth Common again.
  static const char* kRarities[] = {"Common", "Rare", "Epic", "Legendary", "Premium"};
  nlohmann::json skins = nlohmann::json::array();
  for (const char* part : {"Body", "Eye", "Face"})
    skins.push_back({{"IdSkin", std::string("Default") + part}, {"SkinType", part}, {"NameObj", part}});
  for (const char* part : {"Body", "Bodypart", "Eye", "Face", "Head", "Tail"}) {
    const int count = std::string(part) == "Tail" ? tails : extra;
    for (int i = 0; i < count; ++i)
      skins.push_back({{"IdSkin", std::string(part) + std::to_string(i)},
                       {"SkinType", part},
                       {"RaritySkin", kRarities[i % 5]},
                       {"NameObj", std::string(part) + "_" + std::to_string(i)}});
  }
  nlohmann::json catalogue = {{"StringSkins", skins},
                              {"RequiredSkinTypes", {"Body", "Eye", "Face"}},
                              {"EmptySkins", nlohmann::json::array()},
                              {"TypeRaritySkinInfos", nlohmann::json::array()}};
  return Skins::SkinsConfig::FromJson(catalogue, "shop-test-catalogue");
}

// One draw lists 3 + 2 single skins and 2 sets of 6, 17 in all, which fits into the 24 unowned
// skins of the default catalogue. Tests that raise a count or shrink the catalogue bring about a
// shortage on purpose.
inline ShopConfig TestShopConfig() {
  ShopConfig config;
  config.CostPartSkin = 100;
  config.CostFullSkin = 500;
  config.CostPartSkinWardrobe = 300;
  config.CountFullSkin = 2;
  config.CountPartSkin = 3;
  config.CountDiscountPartSkin = 2;
  config.DiscountPartSkin = 0.25f;
  config.CooldownUpdateSkin = 3600;
  return config;
}

struct ShopListener {
  void OnUpdate() { ++updates; }
  void OnTime(const SkinShopTimeUpdateEvent& e) { times.push_back(e.Time); }
  int updates = 0;
  std::vector<std::chrono::system_clock::duration> times;
};

// The registry must hold ShopSaveData, as ShopRig::Record() dereferences the lookup without a
// check.
inline Save::SaveDataRegistry ShopRecords() {
  Save::SaveDataRegistry registry = progression_test::OwnRecords();
  registry.AddProgress<ShopSaveData>();
  return registry;
}

// Members are built in the order they are declared, not in the order of the initialiser list:
// Clock, Config, Store and Services must stay above Shop, whose constructor receives them.
class ShopRig {
 public:
  explicit ShopRig(ShopConfig config = TestShopConfig(), Skins::SkinsConfig catalogue = ShopCatalogue())
      : Config(config),
        Services(Store, std::move(catalogue), ShopRecords()),
        Shop(Services.bus, Services.skins, Services.save, Services.currency, Services.player, Clock, Config) {
    Services.bus.Subscribe<SkinShopUpdateEvent, &ShopListener::OnUpdate>(&Listener);
    Services.bus.Subscribe<SkinShopTimeUpdateEvent, &ShopListener::OnTime>(&Listener);
  }

  /// Start-up in binding order, then the shop's first frame (its first fill).
  void Start() {
    // The services come first because the shop is built on them. No frame runs here; the first
    // fill comes with the test's first Frame().
    Services.Initialize();
    Shop.Initialize();
  }
  // The save ticks last, so a write the shop asks for reaches the store in the same frame.
  void Frame() {
    Shop.Tick();
    Services.save.Tick();
  }
  void Give(int32_t money) { Services.currency.AddSoftMoney(money); }
  ShopSaveData& Record() { return *Services.save.GetSaveData<ShopSaveData>(); }
  /// Every skin the shop lists, sets included.
  std::vector<std::string> Listed() const {
    // Standard offers come first, then discounts, then the parts of each set; duplicates are kept
    // so that tests can detect them.
    std::vector<std::string> all(Shop.PartSkins().begin(), Shop.PartSkins().end());
    all.insert(all.end(), Shop.DiscountPartSkins().begin(), Shop.DiscountPartSkins().end());
    for (const auto& set : Shop.FullSetSkins()) all.insert(all.end(), set.PartSkins.begin(), set.PartSkins.end());
    return all;
  }

  engine::LogCapture Logs;
  ShopConfig Config;
  HandClock Clock;
  progression_test::CountingStore Store;
  progression_test::ProgressionServices Services;
  ShopManager Shop;
  ShopListener Listener;
};

}  // namespace Kelvash::Shop::test
