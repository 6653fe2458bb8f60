/*
 * Pins the exact text that the save data takes under the two store keys, SaveDatas and
 * LocalSaveDatas. Under each key lies an indented JSON envelope whose record values are JSON texts
 * stored as strings, which is why the inner quotes and line breaks appear escaped. The tests fill
 * or leave empty a CountingStore, call Initialize to load, and let Tick carry out the requested
 * write before they read the store back. A change in member order, indentation or number format
 * makes the comparisons fail.
 */
#include <gtest/gtest.h>

#include "ProgressionServices.h"
#include "app/GameSaveDatas.h"

namespace {

using progression_test::CountingStore;
using progression_test::ProgressionServices;

// What a first start stores: every record at its defaults except what the
// start-up of the services fills in (the default skins, the language).
constexpr const char* kFirstStartSaveDatas = R"({
  "SaveDatas": {
    "SkinsSaveData": "{\n  \"SkinBonusOpen\": null,\n  \"_openSkins\": [\n    \"DefaultBody\",\n    \"DefaultEye\",\n    \"DefaultFace\"\n  ]\n}",
    "PlayerSaveData": "{\n  \"PlayerSkins\": {\n    \"Body\": \"DefaultBody\",\n    \"Eye\": \"DefaultEye\",\n    \"Face\": \"DefaultFace\"\n  }\n}",
    "CurrencySaveData": "{\n  \"_softMoney\": 0\n}",
    "ShopSaveData": "{\n  \"PartSkins\": [],\n  \"DiscountPartSkins\": [],\n  \"TimeUpdate\": \"0001-01-01T00:00:00\",\n  \"FullSetSkins\": []\n}"
  }
})";

// The record's own default for LanguageCode is an empty text, so "en" here is the value that the
// settings put in at start-up.
constexpr const char* kFirstStartLocalSaveDatas = R"({
  "SaveDatas": {
    "SettingSaveDate": "{\n  \"IsSound\": true,\n  \"IsMusic\": true,\n  \"LanguageCode\": \"en\"\n}",
    "DateTimeSaveData": "{\n  \"DateTimeDatas\": null\n}"
  }
})";

// A played game: every member away from its default, map keys out of
// alphabetical order, a fractional UTC time.
constexpr const char* kPlayedSaveDatas = R"({
  "SaveDatas": {
    "SkinsSaveData": "{\n  \"SkinBonusOpen\": {\n    \"SkinId\": \"HeadCrown\",\n    \"Progress\": 0.35\n  },\n  \"_openSkins\": [\n    \"DefaultBody\",\n    \"TailFox\",\n    \"HeadCap\"\n  ]\n}",
    "PlayerSaveData": "{\n  \"PlayerSkins\": {\n    \"Tail\": \"TailFox\",\n    \"Body\": \"DefaultBody\",\n    \"Head\": \"HeadCap\"\n  }\n}",
    "CurrencySaveData": "{\n  \"_softMoney\": 2147483647\n}",
    "ShopSaveData": "{\n  \"PartSkins\": [\n    \"EyeStar\"\n  ],\n  \"DiscountPartSkins\": [\n    \"FaceBeard\",\n    \"BodyGold\"\n  ],\n  \"TimeUpdate\": \"2026-12-23T17:00:00.25Z\",\n  \"FullSetSkins\": [\n    {\n      \"Id\": \"set-1\",\n      \"PartSkins\": [\n        \"BodyGold\",\n        \"BodypartCape\"\n      ],\n      \"IsBuy\": true\n    }\n  ]\n}"
  }
})";

// The DateTimeSystemUnasleep value is a third level of JSON: a compact text inside the record text
// inside the envelope. Its quotes are escaped once per level, hence the three backslashes in front
// of them.
constexpr const char* kPlayedLocalSaveDatas = R"({
  "SaveDatas": {
    "SettingSaveDate": "{\n  \"IsSound\": false,\n  \"IsMusic\": true,\n  \"LanguageCode\": \"de\"\n}",
    "DateTimeSaveData": "{\n  \"DateTimeDatas\": {\n    \"DateTimeSystemUnasleep\": \"{\\\"DateTime\\\":\\\"2026-12-23T10:00:00Z\\\",\\\"Unasleep\\\":5000.5}\"\n  }\n}"
  }
})";

TEST(SaveGoldenTest, AFirstStartWritesExactlyTheseTextsUnderBothKeys) {
  progression_test::FakeLanguages languages;
  CountingStore store;
  ProgressionServices world(store, progression_test::SmallCatalogue(), Kelvash::Save::GameSaveDatas());
  world.Initialize();
  // No Save call comes before this: the changes made during start-up must have requested the write
  // themselves.
  world.save.Tick();
  EXPECT_EQ(store.GetString("SaveDatas"), kFirstStartSaveDatas);
  EXPECT_EQ(store.GetString("LocalSaveDatas"), kFirstStartLocalSaveDatas);
  EXPECT_EQ(store.transactions, 1);
}

// Loading and saving must lose nothing, including the largest int32 balance, the quarter second in
// TimeUpdate and the map order Tail, Body, Head.
TEST(SaveGoldenTest, AStoredEnvelopeRoundTripsByteForByte) {
  CountingStore store;
  store.SetString("SaveDatas", kPlayedSaveDatas);
  store.SetString("LocalSaveDatas", kPlayedLocalSaveDatas);
  engine::LogCapture log;
  Kelvash::Save::SaveManager save(store, Kelvash::Save::GameSaveDatas());
  save.Initialize();
  // Checked before the write, so that a record that failed to load shows up here and not merely as
  // a text difference below.
  EXPECT_EQ(log.Entries().size(), 0u);
  save.Save();
  save.Tick();
  EXPECT_EQ(store.GetString("SaveDatas"), kPlayedSaveDatas);
  EXPECT_EQ(store.GetString("LocalSaveDatas"), kPlayedLocalSaveDatas);
}

// Keys "6" and "1" are read as Tail and Body and written back as names. They keep the order in
// which they were read, so Tail stays ahead of Body.
TEST(SaveGoldenTest, NumericPartKeysAndCompactTextsReadAndAreWrittenInTheStoredForm) {
  CountingStore store;
  store.SetString("SaveDatas",
                  R"({"SaveDatas":{"PlayerSaveData":"{\"PlayerSkins\":{\"6\":\"TailFox\",\"1\":\"DefaultBody\"}}"}})");
  Kelvash::Save::SaveManager save(store, Kelvash::Save::GameSaveDatas());
  save.Initialize();
  save.Save();
  save.Tick();
  // Searches for a fragment because the written envelope also holds the other registered records.
  EXPECT_NE(store.GetString("SaveDatas").find(
                R"("PlayerSaveData": "{\n  \"PlayerSkins\": {\n    \"Tail\": \"TailFox\",\n    \"Body\": \"DefaultBody\"\n  }\n}")"),
            std::string::npos)
      << store.GetString("SaveDatas");
}

}  // namespace
