// A damaged save costs the player at most the last write: each write keeps the
// group's previous text, a record that cannot be read loads from it, and a
// database SQLite cannot use is moved aside with what can still be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerStore.h"
#include "game/progression/currency/CurrencySaveData.h"
#include "game/progression/player/PlayerSaveData.h"
#include "game/progression/save/SaveManager.h"
#include "game/progression/setting/SettingSaveDate.h"
#include "game/progression/skins/SkinsSaveData.h"

namespace fs = std::filesystem;

namespace {

using Kelvash::Currency::CurrencySaveData;
using Kelvash::Save::SaveDataRegistry;
using Kelvash::Save::SaveManager;

// The same records are registered for every run, so that one run can read what another wrote.
SaveDataRegistry Records() {
  SaveDataRegistry registry;
  registry.AddProgress<Kelvash::Skins::SkinsSaveData>()
      .AddProgress<Kelvash::Player::PlayerSaveData>()
      .AddProgress<CurrencySaveData>();
  registry.AddLocal<Kelvash::Setting::SettingSaveDate>();
  return registry;
}

// One run of the game's save store over `store`: start (with what opening the store had
// to tell the player), optionally set the coins and write.
int32_t RunWithCoins(engine::KeyValueStore& store, std::optional<int32_t> coins, std::string* notice = nullptr,
                     std::string_view storeNotice = {}) {
  // Each call builds a new manager, so its starting balance can come only from the store.
  SaveManager save(store, Records());
  // Added before Initialize, so that a notice about opening the store and one about loading
  // records both end up in the text read below.
  save.AddPlayerNotice(storeNotice);
  save.Initialize();
  if (notice) *notice = save.PlayerNotice();
  if (coins) {
    save.GetSaveData<CurrencySaveData>()->SetSoftMoney(*coins);
    // Save only asks for a write and Tick carries it out; both are needed before the manager goes
    // away.
    save.Save();
    save.Tick();
  }
  // This is the balance in memory. After setting coins it merely returns the same number, so proof
  // that they were stored takes a second call without coins.
  return save.GetSaveData<CurrencySaveData>()->SoftMoney();
}

class SaveDamage : public ::testing::Test {
 protected:
  engine::LogCapture log;
};

// Run one writes 100 and has nothing to keep. Run two writes 150 and first moves the text with 100
// to the previous key. The local group gets its own copy, although no test step changes a setting.
TEST_F(SaveDamage, EachWriteKeepsThePreviousTextOfItsGroupUnderItsOwnKey) {
  engine::MemoryKeyValueStore store;
  RunWithCoins(store, 100);
  const std::string first = store.GetString("SaveDatas");
  EXPECT_FALSE(store.HasKey("SaveDatas.previous")) << "nothing to keep before the first write";
  RunWithCoins(store, 150);
  EXPECT_EQ(store.GetString("SaveDatas.previous"), first);
  EXPECT_NE(store.GetString("SaveDatas"), first);
  EXPECT_TRUE(store.HasKey("LocalSaveDatas.previous"));
}

TEST_F(SaveDamage, AnUnreadableRecordLoadsFromThePreviousTextAndTheDamagedTextIsKept) {
  struct Case {
    const char* name;
    std::string (*damage)(std::string);
  } cases[] = {
      {"RecordTextBroken",
       [](std::string t) {
         // The record is a JSON text inside the envelope's text. Replacing the ten characters of
         // the name inserts an escaped quote and two open brackets, so the envelope still parses
         // and only the record inside is broken.
         const size_t at = t.find("_softMoney");
         return t.replace(at, 10, "_softMoney\\\": [[");
       }},
      {"EnvelopeCut", [](std::string t) { return t.substr(0, t.size() / 2); }},
      {"Gone", [](std::string) { return std::string(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryKeyValueStore store;
    RunWithCoins(store, 100);
    RunWithCoins(store, 150);
    const std::string damaged = c.damage(store.GetString("SaveDatas"));
    store.SetString("SaveDatas", damaged);

    SaveManager save(store, Records());
    save.Initialize();
    // The text with 150 is the damaged one, so the copy with 100 is what remains: one write lost,
    // not the whole save.
    EXPECT_EQ(save.GetSaveData<CurrencySaveData>()->SoftMoney(), 100) << "the previous write's balance";
    EXPECT_NE(save.PlayerNotice().find("restored from the previous copy"), std::string::npos) << save.PlayerNotice();
    // In the Gone case the damaged text is empty, so there is nothing to keep a backup of.
    if (!damaged.empty()) {
      ASSERT_EQ(save.BackupKeys().size(), 1u);
      EXPECT_EQ(store.GetString(save.BackupKeys()[0]), damaged) << "the damaged text is kept";
    }
    EXPECT_EQ(RunWithCoins(store, 120), 120) << "and saving goes on";
    // The line before returns the number it has just set; only this fresh run shows that 120
    // reached the store after the repair.
    EXPECT_EQ(RunWithCoins(store, std::nullopt), 120);
  }
}

TEST_F(SaveDamage, FortyFlippedBitsNeverCostMoreThanTheLastWrite) {
  // The generator's sequence is fixed by the standard for a given seed, so a seed named in a
  // failure brings back the same damage.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    engine::MemoryKeyValueStore store;
    RunWithCoins(store, 100);
    RunWithCoins(store, 150);
    std::string text = store.GetString("SaveDatas");
    std::mt19937 random(seed);
    // Each round flips one bit of one byte; a bit hit twice is whole again, so fewer than forty
    // may end up changed.
    for (int i = 0; i < 40; ++i) text[random() % text.size()] ^= static_cast<char>(1u << (random() % 8));
    store.SetString("SaveDatas", text);
    const int32_t coins = RunWithCoins(store, std::nullopt);
    // Either the text was still readable, or the previous one was used. Any other number would
    // mean that damaged text had been taken for a valid balance.
    EXPECT_TRUE(coins == 150 || coins == 100) << coins;
  }
}

// --- the database file -------------------------------------------------------

class DamagedDatabase : public ::testing::Test {
 protected:
  DamagedDatabase() {
    // mkdtemp replaces the six X characters in the buffer it is given, so the pattern has to be a
    // string that can be written to.
    std::string pattern = (fs::temp_directory_path() / "kelvash-damage-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    file = dir / "kelvash.sqlite3";
  }
  ~DamagedDatabase() override {
    std::error_code ec;
    // One test takes away the right to write in the folder, and without it the files inside can't
    // be deleted. The error_code forms keep a failed cleanup from throwing out of the destructor.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  // A run of the game on the database file: opens it as the game does.
  int32_t Run(std::optional<int32_t> coins, engine::PlayerStoreReport& report, std::string* notice = nullptr) {
    // The store is closed when this function returns, so every call opens the file anew and the
    // report describes that opening alone.
    std::unique_ptr<engine::KeyValueStore> store = engine::OpenPlayerStoreFile(file, report);
    return RunWithCoins(*store, coins, notice, report.PlayerNotice());
  }

  fs::path dir;
  fs::path file;
  engine::LogCapture log;
};

void Overwrite(const fs::path& file, size_t at, const std::string& bytes) {
  // Opening for both reading and writing keeps the existing content; for writing alone it would be
  // emptied and the damage would be far larger than intended.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(at));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(DamagedDatabase, IsMovedAsideWithItsReadableKeysAndTheGameGoesOnSaving) {
  // HeaderFlipped changes the last character of the text that marks a SQLite file and leaves the
  // pages whole. PageTypeBroken overwrites offset 4096, the start of the second page at SQLite's
  // default page size, where the byte giving the page's type stands.
  struct Case {
    const char* name;
    void (*damage)(const fs::path&);
    bool coinsReadable;  // whether the old file still holds them (a file of zeros does not)
  } cases[] = {
      {"HeaderFlipped", [](const fs::path& f) { Overwrite(f, 0, "SQLite format 4"); }, true},
      {"Zeros",
       [](const fs::path& f) {
         // The size is read first because opening with trunc empties the file.
         const auto size = fs::file_size(f);
         std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
       },
       false},
      {"Truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1000); }, true},
      {"PageTypeBroken", [](const fs::path& f) { Overwrite(f, 4096, std::string(8, '\xff')); }, false},
      {"FolderInItsPlace",
       [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // Removes the databases and damaged copies of the previous case, so that the checks below can
    // only find this case's files.
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path(), ec);
    engine::PlayerStoreReport report;
    Run(100, report);
    Run(150, report);
    ASSERT_EQ(report.outcome, engine::PlayerStoreReport::Outcome::Opened);
    // Everything on disk in the main file: close the log into it first.
    {
      // Opened and closed at once: when the last connection closes, SQLite moves its write-ahead
      // log into the main file.
      auto store = engine::OpenPlayerStoreFile(file, report);
    }
    // A log left behind could bring back good pages over the damaged ones, and the case would test
    // nothing. Files that are already gone are no error.
    fs::remove(file.string() + "-wal", ec);
    fs::remove(file.string() + "-shm", ec);
    c.damage(file);

    std::string notice;
    const int32_t coins = Run(std::nullopt, report, &notice);
    EXPECT_EQ(report.outcome, engine::PlayerStoreReport::Outcome::MovedAside) << report.reason;
    EXPECT_TRUE(fs::exists(report.damagedCopy)) << report.damagedCopy;
    EXPECT_TRUE(report.damagedCopy.filename().string().starts_with("kelvash.sqlite3.damaged-"));
    // The player must be told where the old file went, so the notice has to contain its full path.
    EXPECT_NE(notice.find(report.damagedCopy.string()), std::string::npos) << notice;
    // Both balances are accepted, since the salvaged keys may yield the last text or the previous
    // one. For the other cases no balance is demanded.
    if (c.coinsReadable) EXPECT_TRUE(coins == 150 || coins == 100) << coins;
    // Saving goes on, in a fresh database.
    Run(175, report);
    // A second opening that reports Opened shows that the new database is sound and isn't moved
    // aside again at each start.
    EXPECT_EQ(Run(std::nullopt, report), 175);
    EXPECT_EQ(report.outcome, engine::PlayerStoreReport::Outcome::Opened);
  }
}

TEST_F(DamagedDatabase, AFileTheOwnerMayNotReadIsOpenedAgainWithItsCoinsIntact) {
  engine::PlayerStoreReport report;
  Run(150, report);
  // Removes every permission from the file. Its content is whole, so the outcome must be Opened
  // with all 150 coins, not a file moved aside and a fresh start.
  fs::permissions(file, fs::perms::none);
  EXPECT_EQ(Run(std::nullopt, report), 150);
  EXPECT_EQ(report.outcome, engine::PlayerStoreReport::Outcome::Opened);
}

TEST_F(DamagedDatabase, AFolderThatCannotBeWrittenLeavesTheGameOnAStoreInMemoryAndSaysSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes any folder";
  engine::PlayerStoreReport report;
  Run(150, report);
  fs::remove(file.string() + "-wal");
  // Read and execute still let the files in the folder be found and opened, but nothing can be
  // created there, such as the side files SQLite needs for writing.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  std::string notice;
  // The balance comes from the file, while the store in use is in memory. That is why the notice
  // must warn that progress won't be kept.
  EXPECT_EQ(Run(std::nullopt, report, &notice), 150) << "what could be read is there";
  EXPECT_EQ(report.outcome, engine::PlayerStoreReport::Outcome::InMemory);
  EXPECT_NE(notice.find("can't be saved"), std::string::npos) << notice;
}

}  // namespace
