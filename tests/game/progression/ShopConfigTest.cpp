// The shop settings as authored, and the cooldowns that are refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ShopRig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"

namespace Kelvash::Shop::test {
namespace {

// Parses a fresh object on each call, so a test can change or remove a member without affecting
// other cases. The three costs differ from each other, as do the three counts, so a value read
// into the wrong field is noticed.
nlohmann::json ValidSettings() {
  return nlohmann::json::parse(R"({
    "PricesSkin": {"SoftPrizes": [{"TypeSkin": "Head", "Prices": [{"TypeRaritySkin": "Epic", "Price": 420}]}]},
    "CostPartSkin": 100, "CostFullSkin": 500, "CostPartSkinWardrobe": 300,
    "CountFullSkin": 1, "CountPartSkin": 3, "CountDiscountPartSkin": 2,
    "DiscountPartSkin": 0.3, "CooldownUpdateSkin": 3600
  })");
}

// Checks relations between the values rather than exact numbers, so prices can be tuned freely as
// long as the offers still make sense.
TEST(ShopConfig, TheShippedSettingsLoadAndMakeEveryOfferWorthSomething) {
  engine::AssetDatabase assets(KELVASH_TEST_CONTENT_DIR);
  const ShopConfig config = ShopConfig::FromContent(assets);
  EXPECT_GT(config.CooldownUpdateSkin, 0);
  // A single kind of offer may have a count of zero, but not all three together.
  EXPECT_GT(config.CountPartSkin + config.CountDiscountPartSkin + config.CountFullSkin, 0);
  // The discount is the fraction taken off the price: 0 would leave the standard price and 1 would
  // make the skin free, so both ends are excluded.
  EXPECT_GT(config.DiscountPartSkin, 0);
  EXPECT_LT(config.DiscountPartSkin, 1);
  // A set is cheaper than its six skins bought singly, and the wardrobe dearer than an offer.
  EXPECT_LT(config.CostFullSkin, 6 * config.CostPartSkin);
  EXPECT_GT(config.CostPartSkinWardrobe, config.CostPartSkin);
  for (auto part : {Skins::TypeSkin::Body, Skins::TypeSkin::Tail})
    EXPECT_GT(config.PricesSkin.GetSoftPrize(part, Skins::TypeRaritySkin::Legendary), 0);
}

TEST(ShopConfig, ReadsEveryAuthoredValue) {
  const ShopConfig config = ShopConfig::FromJson(ValidSettings(), "shop.json");
  EXPECT_EQ(config.CostPartSkin, 100);
  EXPECT_EQ(config.CostFullSkin, 500);
  EXPECT_EQ(config.CostPartSkinWardrobe, 300);
  EXPECT_EQ(config.CountFullSkin, 1);
  EXPECT_EQ(config.CountPartSkin, 3);
  EXPECT_EQ(config.CountDiscountPartSkin, 2);
  EXPECT_FLOAT_EQ(config.DiscountPartSkin, 0.3f);
  EXPECT_FLOAT_EQ(config.CooldownUpdateSkin, 3600);
  EXPECT_EQ(config.PricesSkin.GetSoftPrize(Skins::TypeSkin::Head, Skins::TypeRaritySkin::Epic), 420);
}

// Each case spoils one member of otherwise valid settings, so the reported path must point at that
// member. The text "3600" is refused although it consists of digits, and 4294967296 is refused
// because it does not fit into an int32.
TEST(ShopConfig, ACooldownThatIsNotPositiveOrAMissingValueIsRefusedWithItsPlace) {
  struct Case {
    const char* member;
    nlohmann::json value;  // null: remove the member
    const char* path;
  };
  const Case cases[] = {
      {"CooldownUpdateSkin", 0, "/CooldownUpdateSkin"},
      {"CooldownUpdateSkin", -60, "/CooldownUpdateSkin"},
      {"CooldownUpdateSkin", "3600", "/CooldownUpdateSkin"},
      {"CooldownUpdateSkin", nullptr, "/CooldownUpdateSkin"},
      {"CostPartSkin", 4294967296.0, "/CostPartSkin"},
      {"CountFullSkin", nullptr, "/CountFullSkin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " = " + c.value.dump());
    nlohmann::json settings = ValidSettings();
    // A null value serves as the mark for removal, so this table cannot describe a member that is
    // present with the value null.
    if (c.value.is_null())
      settings.erase(c.member);
    else
      settings[c.member] = c.value;
    // Reaching the failure line means that FromJson returned normally. An exception of another
    // type is not caught here and fails the test as well.
    try {
      ShopConfig::FromJson(settings, "shop.json");
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      // The error has to carry the file name passed in and a JSON path, which for a missing member
      // is the place where it should have been.
      EXPECT_EQ(e.File(), "shop.json");
      EXPECT_EQ(e.JsonPath(), c.path);
    }
  }
  nlohmann::json zero = ValidSettings();
  zero["CooldownUpdateSkin"] = 0;
  try {
    ShopConfig::FromJson(zero, "shop.json");
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("must be a positive number of seconds"), std::string::npos) << e.what();
  }
}

// A config changed in code does not pass through the checks in FromJson, so the shop has to refuse
// the cooldown itself.
TEST(ShopConfig, AShopGivenAZeroCooldownInCodeStaysClosedInsteadOfLoopingForever) {
  ShopConfig config = TestShopConfig();
  config.CooldownUpdateSkin = 0;
  ShopRig rig(config);
  // The error is already logged once the rig is built, before Start.
  EXPECT_EQ(rig.Logs.Count(engine::LogLevel::Error, "Shop is closed: CooldownUpdateSkin must be a positive number"), 1u);
  rig.Start();
  // Several frames show that the shop stays closed: no update or time event reaches the listener,
  // and the record's TimeUpdate keeps its zero value.
  for (int i = 0; i < 3; ++i) rig.Frame();
  EXPECT_FALSE(rig.Shop.IsOpen());
  EXPECT_EQ(rig.Listener.updates, 0);
  EXPECT_TRUE(rig.Listener.times.empty());
  EXPECT_TRUE(rig.Record().TimeUpdate.IsZero());
}

}  // namespace
}  // namespace Kelvash::Shop::test
