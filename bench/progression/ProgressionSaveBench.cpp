// Cost of one write of both save groups with the whole shipped catalogue owned:
// the records serialized into their two envelopes and stored in one transaction,
// on the SQLite store (WAL, synchronous=FULL) and on the memory store.
// Usage: bench_progression [runs] [directory]   (directory defaults to the system temp dir)
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/core/EventManager.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/progression/player/PlayerManager.h"
#include "app/GameSaveDatas.h"
#include "game/progression/save/SaveManager.h"
#include "game/progression/skins/SkinsManager.h"

namespace {

// Times how long a progression save takes by running the same routine over an SQLite store and a
// memory store. Measure sets up the managers on the store it is given, owns every skin, then
// repeats a small currency change followed by a save, and separately times the serialization
// alone. The caller owns the stores, which have to outlive each Measure call. The SQLite one lives
// in a temporary directory that is removed at the end, after the store is closed.
struct Figures {
  std::vector<double> write, serialize;
  uint64_t allocations = 0;
  size_t progressBytes = 0, localBytes = 0;
};

// One game's progression over `store`: every skin owned, one worn per part.
Figures Measure(engine::KeyValueStore& store, const Kelvash::Skins::SkinsConfig& catalogue, int runs) {
  EventManager bus;
  // The managers below hold on to the bus and the save manager, so these are declared first and
  // destroyed last.
  Kelvash::Save::SaveManager save(store, Kelvash::Save::GameSaveDatas());
  Kelvash::Currency::CurrencyManager currency(bus, save);
  Kelvash::Skins::SkinsManager skins(bus, save, catalogue);
  Kelvash::Player::PlayerManager player(skins, save);
  save.Initialize();
  currency.Initialize();
  skins.Initialize();
  player.Initialize();
  for (const auto& skin : catalogue.StringSkins) {
    skins.TryOpenSkin(skin.IdSkin);
    // Skins are set in catalogue order, so among skins of one part the last one set stays worn.
    player.SetSkin(skin.IdSkin);
  }
  // Writes out the skins opened above before timing starts, so the first sample doesn't carry the
  // cost of the setup.
  save.Tick();

  Figures figures;
  for (int i = 0; i < runs; ++i) {
    currency.AddSoftMoney(1);  // a real change, so every write stores new texts
    const auto start = bench::Clock::now();
    const uint64_t before = bench::AllocationCount();
    save.Tick();
    // Overwritten on each run, so the figure reported is that of the last write, not a mean. It is
    // taken before push_back, whose own growth is thus left out.
    figures.allocations = bench::AllocationCount() - before;
    figures.write.push_back(bench::SecondsSince(start));

    const auto serializeStart = bench::Clock::now();
    // Builds and serializes both envelopes again without storing them, to show how much of a write
    // is spent on making the texts.
    const std::string progress = save.SerializeHelpSaveDatas(save.CreateHelpSaveDatas(save.SaveDates()));
    const std::string local = save.SerializeHelpSaveDatas(save.CreateHelpSaveDatas(save.LocalSaveDates()));
    figures.serialize.push_back(bench::SecondsSince(serializeStart));
    figures.progressBytes = progress.size();
    figures.localBytes = local.size();
  }
  return figures;
}

void Report(const char* name, std::vector<double>& samples) {
  const bench::Summary s = bench::Summarize(samples);
  // Samples are in seconds and printed in milliseconds: 0.0042 shows as 4.200.
  std::printf("%-40s median %8.3f ms   p99 %8.3f ms   min %8.3f ms   max %8.3f ms\n", name, s.median * 1e3,
              s.p99 * 1e3, s.min * 1e3, s.max * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  // Text that isn't a number reads as 0 and is raised to 1, so there is at least one sample to
  // summarize.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const std::filesystem::path base = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
  std::string pattern = (base / "kelvash-progression-bench-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real directory name only after
  // this call. A new directory means the SQLite store starts empty.
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "cannot create a directory under %s\n", base.c_str());
    return 1;
  }
  const std::filesystem::path dir = pattern;
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);

  engine::AssetDatabase assets(KELVASH_CONTENT_DIR);
  const auto catalogue = Kelvash::Skins::SkinsConfig::FromContent(assets);

  std::string error;
  auto sqlite = engine::SqliteKeyValueStore::Open(dir / engine::SqliteKeyValueStore::kDefaultFileName, &error);
  if (!sqlite) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  engine::MemoryKeyValueStore memory;

  Figures onDisk = Measure(*sqlite, catalogue, runs);
  Figures inMemory = Measure(memory, catalogue, runs);

  std::printf("catalogue: %zu skins, all owned; %d runs each\n", catalogue.StringSkins.size(), runs);
  std::printf("texts: SaveDatas %zu bytes, LocalSaveDatas %zu bytes\n", onDisk.progressBytes, onDisk.localBytes);
  std::printf("store: %s\n", sqlite->File().c_str());
  Report("write of both groups, SQLite", onDisk.write);
  Report("write of both groups, memory", inMemory.write);
  // Serializing doesn't touch the store, so one store's samples are enough here.
  Report("serialize both envelopes only", inMemory.serialize);
  std::printf("heap allocations per write (memory store): %llu\n",
              static_cast<unsigned long long>(inMemory.allocations));

  // Closes the database before its directory is deleted. The error_code overload keeps a failed
  // removal from throwing, so it can't spoil a finished run.
  sqlite.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
