/*
 * Checks the game's own content rather than made-up data: the skin catalogue, its texts in the
 * language tables and a few settings. Each test opens its own AssetDatabase on the test content
 * directory and shares no state with the others, so a failure points at a content file or its
 * loader.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "game/progression/skins/SkinEnumNames.h"
#include "game/progression/skins/SkinsConfig.h"
#include "game/shell/localization/LocalizationContent.h"

namespace {

using Kelvash::Skins::SkinsConfig;
using Kelvash::Skins::TypeRaritySkin;
using Kelvash::Skins::TypeSkin;

TEST(SkinsContentTest, TheShippedCatalogueCoversEveryPartAndRarity) {
  engine::AssetDatabase assets(KELVASH_TEST_CONTENT_DIR);
  const SkinsConfig config = SkinsConfig::FromContent(assets);

  std::map<TypeSkin, int> perPart;
  std::set<TypeRaritySkin> rarities;
  std::set<std::string> ids;
  for (const auto& skin : config.StringSkins) {
    // insert() reports false in second when the id was already there, which is how a duplicate
    // shows.
    EXPECT_TRUE(ids.insert(skin.IdSkin).second) << "listed twice: " << skin.IdSkin;
    EXPECT_FALSE(skin.NameObj.empty()) << skin.IdSkin;
    ++perPart[skin.SkinType];
    rarities.insert(skin.RaritySkin);
  }
  // A part without skins reads as 0 from the map and fails the minimum instead of throwing.
  for (TypeSkin part : {TypeSkin::Body, TypeSkin::Eye, TypeSkin::Face}) EXPECT_GE(perPart[part], 6);
  for (TypeSkin part : {TypeSkin::Head, TypeSkin::Bodypart, TypeSkin::Tail}) EXPECT_GE(perPart[part], 4);
  for (const char* id : {"DefaultBody", "DefaultEye", "DefaultFace"}) EXPECT_TRUE(config.IsExist(id)) << id;
  // Vectors compare element by element, so the order Body, Eye, Face counts as well as the
  // members.
  EXPECT_EQ(config.RequiredSkinTypes, (std::vector<TypeSkin>{TypeSkin::Body, TypeSkin::Eye, TypeSkin::Face}));

  // A take-off entry for each optional part, and none for a required one.
  for (TypeSkin part : {TypeSkin::Head, TypeSkin::Bodypart, TypeSkin::Tail})
    EXPECT_FALSE(config.GetEmptySkin(part).PreviewImage.empty()) << Kelvash::Skins::TypeSkinName(part);
  for (const auto& empty : config.EmptySkins)
    EXPECT_EQ(std::count(config.RequiredSkinTypes.begin(), config.RequiredSkinTypes.end(), empty.SkinType), 0);

  for (TypeRaritySkin rarity : {TypeRaritySkin::Common, TypeRaritySkin::Rare, TypeRaritySkin::Epic,
                                TypeRaritySkin::Legendary, TypeRaritySkin::Premium}) {
    // Two separate demands: some skin uses the rarity, and the rarity has a name entry. Either
    // could hold without the other.
    EXPECT_EQ(rarities.count(rarity), 1u) << Kelvash::Skins::TypeRaritySkinName(rarity);
    EXPECT_FALSE(config.GetTypeRaritySkinInfo(rarity).Name.empty()) << Kelvash::Skins::TypeRaritySkinName(rarity);
  }
}

TEST(SkinsContentTest, EverySkinAndRarityHasATextInEveryShippedLanguage) {
  engine::AssetDatabase assets(KELVASH_TEST_CONTENT_DIR);
  const SkinsConfig config = SkinsConfig::FromContent(assets);
  const auto source = Kelvash::Localization::LoadLanguageSource(KELVASH_TEST_CONTENT_DIR);
  // Stops the test here, since with no tables the loop below would pass without checking anything.
  ASSERT_GE(source->Tables().size(), 6u);
  for (const auto& table : source->Tables()) {
    SCOPED_TRACE(table.Language().Code);
    for (const auto& skin : config.StringSkins) {
      // The key is built from the id, so DefaultBody is looked up as Skin.DefaultBody.Name. A
      // missing key gives null, hence the pointer test before empty().
      const std::string* text = table.Find("Skin." + skin.IdSkin + ".Name");
      EXPECT_TRUE(text && !text->empty()) << skin.IdSkin;
    }
    // A rarity's Name is itself the text key, and here only its presence is checked.
    for (const auto& info : config.TypeRaritySkinInfos) EXPECT_NE(table.Find(info.Name), nullptr) << info.Name;
  }
}

TEST(SkinsContentTest, TheAttributionKeyIsASettingOfTheRightShape) {
  engine::AssetDatabase assets(KELVASH_TEST_CONTENT_DIR);
  const nlohmann::json configs = assets.LoadJson("progression/Configs.json");
  const std::string key = configs.at("AppsFlyerDevKey").get<std::string>();
  EXPECT_EQ(key.size(), 22u);
  // all_of is true for an empty string, so the length check above is needed too. Taking unsigned
  // char matters because isalnum is undefined for negative values.
  EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c); }));
  EXPECT_TRUE(configs.at("NeedOpenSkin").get<bool>());
  EXPECT_EQ(configs.at("AppsFlyerAppID").get<std::string>(), "");
}

}  // namespace
