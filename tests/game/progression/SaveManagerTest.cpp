/*
 * Exercises loading, lookup, saving and backup of records through a SaveManager on top of a
 * CountingStore. Most tests put a text into the store first, then call Start, which builds a
 * manager and loads both groups, and then inspect the records, the captured log and the backup
 * keys. Save merely requests a write and Tick performs it, so a test needs both calls, in that
 * order, to see new text in the store. Texts that cannot be read leave defaults in the records and
 * are copied to a backup key before they may be replaced.
 */
#include <gtest/gtest.h>

#include <string>

#include "ProgressionTestSupport.h"
#include "engine/core/Log.h"
#include "game/progression/currency/CurrencySaveData.h"
#include "game/progression/player/PlayerSaveData.h"
#include "game/progression/save/SaveManager.h"
#include "game/progression/setting/SettingSaveDate.h"
#include "game/progression/skins/SkinsSaveData.h"

namespace {

using engine::LogLevel;
using Kelvash::Currency::CurrencySaveData;
using Kelvash::Player::PlayerSaveData;
using Kelvash::Save::SaveDataRegistry;
using Kelvash::Save::SaveManager;
using Kelvash::Setting::SettingSaveDate;
using Kelvash::Skins::SkinsSaveData;
using Kelvash::Skins::TypeSkin;
using progression_test::CountingStore;

// The first three records are stored together under SaveDatas, the last one under LocalSaveDatas.
// A test therefore has to plant its text under the key of the matching group.
SaveDataRegistry Records() {
  SaveDataRegistry registry;
  registry.AddProgress<SkinsSaveData>().AddProgress<PlayerSaveData>().AddProgress<CurrencySaveData>();
  registry.AddLocal<SettingSaveDate>();
  return registry;
}

// The progress envelope holding one currency record text (already JSON-escaped by the caller).
std::string CurrencyEnvelope(const std::string& escapedRecordValue) {
  // The value is inserted as it stands, so the caller also supplies the outer quotes. This lets a
  // case store a bare null, number or object in place of a text.
  return "{\n  \"SaveDatas\": {\n    \"CurrencySaveData\": " + escapedRecordValue + "\n  }\n}";
}

// The manager works on the store member itself, so the store is declared first and is destroyed
// last. Tests fill it before they call Start, because loading happens there.
class SaveManagerTest : public ::testing::Test {
 protected:
  SaveManager& Start() {
    // A second Start destroys the previous manager, so a reference returned earlier must not be
    // used afterwards.
    _manager = std::make_unique<SaveManager>(store, Records());
    _manager->Initialize();
    return *_manager;
  }

  CountingStore store;
  engine::LogCapture log;
  std::unique_ptr<SaveManager> _manager;
};

TEST_F(SaveManagerTest, FirstStartKeepsDefaultsAndWritesBothKeysOnlyWhenAsked) {
  SaveManager& save = Start();
  EXPECT_EQ(save.GetSaveData<CurrencySaveData>()->SoftMoney(), 0);
  EXPECT_FALSE(save.GetSaveData<PlayerSaveData>()->PlayerSkins.has_value());
  // Nothing has requested a write yet, so this Tick must leave the store alone even though both
  // keys are missing.
  save.Tick();
  EXPECT_EQ(store.transactions, 0);
  save.Save();
  save.Tick();
  EXPECT_TRUE(store.HasKey("SaveDatas"));
  EXPECT_TRUE(store.HasKey("LocalSaveDatas"));
  EXPECT_EQ(log.Entries().size(), 0u);
}

// Requests made before a Tick collapse into one write, and both keys share a single transaction.
// The request is used up by that Tick, so the five quiet frames add nothing.
TEST_F(SaveManagerTest, TenSaveCallsInAFrameMakeOneWriteOfEachKeyAndQuietFramesWriteNothing) {
  SaveManager& save = Start();
  for (int i = 0; i < 10; ++i) save.Save();
  save.Tick();
  EXPECT_EQ(store.Writes("SaveDatas"), 1);
  EXPECT_EQ(store.Writes("LocalSaveDatas"), 1);
  EXPECT_EQ(store.transactions, 1);
  for (int frame = 0; frame < 5; ++frame) save.Tick();
  EXPECT_EQ(store.transactions, 1);
  save.Save();
  save.Tick();
  EXPECT_EQ(store.Writes("SaveDatas"), 2);
  EXPECT_EQ(store.Writes("LocalSaveDatas"), 2);
}

// The warning quotes the record value with its escaping already removed. An unknown key counts as
// neither an error nor damage, so no backup is made and the next write leaves the record out.
TEST_F(SaveManagerTest, UnknownRecordKeysAreDroppedWithAWarningAndTheOthersLoad) {
  store.SetString("SaveDatas",
                  "{\"SaveDatas\": {\"OldBonusData\": \"{\\\"x\\\": 1}\", \"CurrencySaveData\": \"{\\\"_softMoney\\\": 42}\"}}");
  SaveManager& save = Start();
  EXPECT_EQ(log.Count(LogLevel::Warning, "Unknow key OldBonusData, value : {\"x\": 1}"), 1u);
  EXPECT_EQ(save.GetSaveData<CurrencySaveData>()->SoftMoney(), 42);
  save.Save();
  save.Tick();
  EXPECT_EQ(store.GetString("SaveDatas").find("OldBonusData"), std::string::npos);
  EXPECT_TRUE(save.BackupKeys().empty());
}

// There are three outcomes: the value loads, it is empty or null (an error but no backup), or it
// cannot be read (an error and a backup). For example, 3000000000 exceeds the int32 maximum of
// 2147483647, so it is refused rather than wrapped, and 1.5 is refused rather than cut to 1. An
// object stored directly, without being wrapped in a text, is accepted.
TEST_F(SaveManagerTest, RecordTextsThatDoNotLoadKeepDefaultsAndUnreadableOnesAreBackedUp) {
  struct Case {
    const char* name;
    std::string value;  // the JSON value stored for "CurrencySaveData" in the envelope
    int balance;
    const char* error;  // fragment of the one error expected from the record, or null
    bool backedUp;
  } cases[] = {
      {"valid", "\"{\\\"_softMoney\\\": 7}\"", 7, nullptr, false},
      {"empty object", "\"{}\"", 0, nullptr, false},
      {"object value", "{\"_softMoney\": 9}", 9, nullptr, false},
      {"empty text", "\"\"", 0, "String for loading is null or empty!!!", false},
      {"null value", "null", 0, "String for loading is null or empty!!!", false},
      {"not JSON", "\"{not json\"", 0, "Save Exception ", true},
      {"null text", "\"null\"", 0, "Save Exception ", true},
      {"array", "\"[1, 2]\"", 0, "Save Exception ", true},
      {"wrong type", "\"{\\\"_softMoney\\\": \\\"lots\\\"}\"", 0, "Save Exception ", true},
      {"beyond int32", "\"{\\\"_softMoney\\\": 3000000000}\"", 0, "Save Exception ", true},
      {"fractional", "\"{\\\"_softMoney\\\": 1.5}\"", 0, "Save Exception ", true},
      {"number value", "5", 0, "Save Exception ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigning a new store empties it in place, dropping the keys and counters of the case
    // before. The log is cleared for the same reason, since the counts below are per case.
    store = CountingStore();
    log.Clear();
    const std::string envelope = CurrencyEnvelope(c.value);
    store.SetString("SaveDatas", envelope);
    SaveManager& save = Start();
    EXPECT_EQ(save.GetSaveData<CurrencySaveData>()->SoftMoney(), c.balance);
    if (c.error)
      EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1u);
    else
      EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Has to be an ASSERT, since the next block reads element 0.
    ASSERT_EQ(save.BackupKeys().size(), c.backedUp ? 1u : 0u);
    if (c.backedUp) {
      const std::string& key = save.BackupKeys()[0];
      EXPECT_TRUE(key.starts_with("SaveDatas.backup.")) << key;
      // The backup holds the whole envelope, not just the record that failed, and the logged error
      // names its key.
      EXPECT_EQ(store.GetString(key), envelope);
      EXPECT_EQ(log.Count(LogLevel::Error, key), 1u);
      // The next write replaces the bad text; the backup stays.
      save.Save();
      save.Tick();
      EXPECT_NE(store.GetString("SaveDatas"), envelope);
      EXPECT_EQ(store.GetString(key), envelope);
    }
  }
}

// At this level an empty object is unreadable because it lacks the SaveDatas member, whereas an
// empty object as a record text simply keeps the defaults.
TEST_F(SaveManagerTest, AnEnvelopeThatCannotBeReadIsBackedUpAndTheGroupStartsFromDefaults) {
  // Balanced brackets, so this is well-formed JSON nested 200 levels deep. It must end in a backup
  // like the others.
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  const std::string envelopes[] = {"garbage", "{\"SaveDatas\": null}", "{}", "[1]", "{\"SaveDatas\": 5}", deep};
  for (const std::string& envelope : envelopes) {
    SCOPED_TRACE(envelope.substr(0, 30));
    store = CountingStore();
    log.Clear();
    store.SetString("LocalSaveDatas", envelope);
    SaveManager& save = Start();
    EXPECT_TRUE(save.GetSaveData<SettingSaveDate>()->IsSound);
    // SaveDatas is absent in these cases, and a missing key makes no backup, so the single entry
    // belongs to the local group.
    ASSERT_EQ(save.BackupKeys().size(), 1u);
    EXPECT_TRUE(save.BackupKeys()[0].starts_with("LocalSaveDatas.backup."));
    EXPECT_EQ(store.GetString(save.BackupKeys()[0]), envelope);
    EXPECT_EQ(log.Count(LogLevel::Error, "LocalSaveDatas.backup."), 1u);
    save.Save();
    save.Tick();
    EXPECT_NE(store.GetString("LocalSaveDatas").find("SettingSaveDate"), std::string::npos);
  }
}

// The backup key is chosen at start and listed even though the store refused the write. The text
// stays pending until a write succeeds.
TEST_F(SaveManagerTest, ABackupThatCouldNotBeStoredAtStartIsWrittenInTheSameTransactionAsTheNextWrite) {
  store.SetString("SaveDatas", "garbage");
  store.failWrites = true;
  SaveManager& save = Start();
  ASSERT_EQ(save.BackupKeys().size(), 1u);
  const std::string key = save.BackupKeys()[0];
  EXPECT_FALSE(store.HasKey(key));
  EXPECT_EQ(log.Count(LogLevel::Error, "with the next write"), 1u);

  save.Save();
  save.Tick();  // the store still fails: the bad text must still be there
  EXPECT_EQ(store.GetString("SaveDatas"), "garbage");

  store.failWrites = false;
  // Reset so that the count below covers just the write that succeeds.
  store.transactions = 0;
  save.Save();
  save.Tick();
  // One transaction carries both the backup and the new text, so the bad text is not replaced
  // without its copy being stored.
  EXPECT_EQ(store.transactions, 1);
  EXPECT_EQ(store.GetString(key), "garbage");
  EXPECT_NE(store.GetString("SaveDatas"), "garbage");
}

// IsSound keeps true and LanguageCode keeps its empty default. The unknown member Extra is ignored
// silently, unlike an unknown record key, which logs a warning.
TEST_F(SaveManagerTest, MembersMissingFromATextKeepTheirDefaults) {
  store.SetString("LocalSaveDatas",
                  "{\"SaveDatas\": {\"SettingSaveDate\": \"{\\\"IsMusic\\\": false, \\\"Extra\\\": 1}\"}}");
  SaveManager& save = Start();
  const SettingSaveDate* setting = save.GetSaveData<SettingSaveDate>();
  EXPECT_TRUE(setting->IsSound);
  EXPECT_FALSE(setting->IsMusic);
  EXPECT_EQ(setting->LanguageCode, "");
  EXPECT_EQ(log.Entries().size(), 0u);
}

// Builds its own manager instead of calling Start, because it needs a registry without
// CurrencySaveData. A failed lookup returns null, so callers have to check the result for a type
// that may be unregistered.
TEST_F(SaveManagerTest, LookUpSearchesBothGroupsAndNamesAnUnregisteredType) {
  SaveDataRegistry onlyLocal;
  onlyLocal.AddLocal<SettingSaveDate>();
  SaveManager save(store, onlyLocal);
  save.Initialize();
  EXPECT_NE(save.GetSaveData<SettingSaveDate>(), nullptr);
  EXPECT_EQ(save.GetSaveData<CurrencySaveData>(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "SaveData type CurrencySaveData isn't registered"), 1u);
}

// The three keys cover the accepted spellings: the number 1 for Body, the exact name Eye, and tail
// in lower case. Writing turns all of them into the exact names.
TEST_F(SaveManagerTest, EnumMapKeysAreWrittenAsNamesAndReadFromNamesOrNumbers) {
  store.SetString("SaveDatas",
                  "{\"SaveDatas\": {\"PlayerSaveData\": \"{\\\"PlayerSkins\\\": {\\\"1\\\": \\\"BodyGold\\\", "
                  "\\\"Eye\\\": \\\"EyeStar\\\", \\\"tail\\\": \\\"TailFox\\\"}}\"}}");
  SaveManager& save = Start();
  const auto& skins = *save.GetSaveData<PlayerSaveData>()->PlayerSkins;
  ASSERT_EQ(skins.Size(), 3u);
  EXPECT_EQ(*skins.Find(TypeSkin::Body), "BodyGold");
  EXPECT_EQ(*skins.Find(TypeSkin::Eye), "EyeStar");
  EXPECT_EQ(*skins.Find(TypeSkin::Tail), "TailFox");
  EXPECT_EQ(save.GetSaveData<PlayerSaveData>()->Save(),
            "{\n  \"PlayerSkins\": {\n    \"Body\": \"BodyGold\",\n    \"Eye\": \"EyeStar\",\n"
            "    \"Tail\": \"TailFox\"\n  }\n}");

  store = CountingStore();
  log.Clear();
  store.SetString("SaveDatas",
                  "{\"SaveDatas\": {\"PlayerSaveData\": \"{\\\"PlayerSkins\\\": {\\\"Wing\\\": \\\"X\\\"}}\"}}");
  // One unknown name, Wing, fails the whole record, so the map stays absent instead of being
  // loaded in part. The reference save from the first half is no longer valid after this call.
  SaveManager& again = Start();
  EXPECT_FALSE(again.GetSaveData<PlayerSaveData>()->PlayerSkins.has_value());
  EXPECT_EQ(log.Count(LogLevel::Error, "Save Exception "), 1u);
}

// Both limits are exclusive: exactly 512 KiB is silent and 513 warns, while exactly 768 still
// warns and 769 is an error. Above the upper limit the error takes the place of the warning.
TEST_F(SaveManagerTest, SizeCheckWarnsAndErrsOnlyAboveItsThresholds) {
  struct Case {
    size_t kib;  // of UTF-16, i.e. 512 ASCII characters per KiB
    size_t warnings;
    size_t errors;
  } cases[] = {{1, 0, 0}, {512, 0, 0}, {513, 1, 0}, {600, 1, 0}, {768, 1, 0}, {769, 0, 1}, {800, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kib);
    log.Clear();
    // An ASCII character takes two bytes in UTF-16, so 513 * 512 = 262656 characters make 525312
    // bytes, which is 513 KiB.
    SaveManager::CheckSizeForICloud(std::string(c.kib * 512, 'a'));
    EXPECT_EQ(log.Count(LogLevel::Warning, "IOS have limits total 1Mb for iCloud"), c.warnings);
    EXPECT_EQ(log.Count(LogLevel::Error, "IOS have limits total 1Mb for iCloud"), c.errors);
  }
  log.Clear();
  SaveManager::CheckSizeForICloud(std::string(600 * 512, 'a'));
  EXPECT_EQ(log.Count(LogLevel::Warning, "SaveData have size 600!!! IOS have limits total 1Mb for iCloud"), 1u);
  // Sizes count UTF-16 units: "é" is one, an emoji (outside the basic plane) two.
  EXPECT_FLOAT_EQ(SaveManager::SizeInKiBAsUtf16("\xC3\xA9"), 2.0f / 1024);
  EXPECT_FLOAT_EQ(SaveManager::SizeInKiBAsUtf16("\xF0\x9F\x98\x80"), 4.0f / 1024);
}

}  // namespace
