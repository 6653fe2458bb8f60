// Cost of one save of the game: both store keys, ~50 KB each, written to the
// SQLite store (WAL, synchronous=FULL), as two single writes and as one batch.
// Usage: bench_storage [runs] [directory]   (directory defaults to the system temp dir;
// point it at the real data disk to see that disk's fsync cost)
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/BenchClock.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace {

// An indented JSON envelope of roughly `bytes` bytes that changes with `seed`,
// so that every write really rewrites the pages.
std::string SaveText(size_t bytes, int seed) {
  std::string text = "{\n  \"SaveDatas\": {\n";
  for (int i = 0; text.size() < bytes; ++i) {
    text += "    \"Record" + std::to_string(i) + "\": \"{\\n  \\\"_softMoney\\\": " + std::to_string(seed * 31 + i) +
            ",\\n  \\\"_openSkins\\\": [\\\"skin_" + std::to_string(i) + "\\\"]\\n}\",\n";
  }
  return text + "  }\n}";
}

void Report(const char* name, std::vector<double>& samples) {
  bench::Summary s = bench::Summarize(samples);
  std::printf("%-34s median %8.3f ms   p99 %8.3f ms   min %8.3f ms   max %8.3f ms\n", name, s.median * 1e3,
              s.p99 * 1e3, s.min * 1e3, s.max * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const std::filesystem::path base = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
  std::string pattern = (base / "kelvash-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "cannot create a directory under %s\n", base.c_str());
    return 1;
  }
  const std::filesystem::path dir = pattern;

  std::string error;
  auto store = engine::SqliteKeyValueStore::Open(dir / engine::SqliteKeyValueStore::kDefaultFileName, &error);
  if (!store) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  // Texts prepared up front so that only the store is timed.
  std::vector<std::string> progress, local;
  for (int i = 0; i < 8; ++i) {
    progress.push_back(SaveText(50 * 1024, i));
    local.push_back(SaveText(50 * 1024, 100 + i));
  }
  std::printf("store: %s\nvalue sizes: %zu and %zu bytes, %d runs each\n", store->File().c_str(), progress[0].size(),
              local[0].size(), runs);

  std::vector<double> separate, batched;
  for (int run = 0; run < runs + 5; ++run) {
    const std::string& a = progress[run % progress.size()];
    const std::string& b = local[run % local.size()];
    auto start = bench::Clock::now();
    bool ok = store->SetString("SaveDatas", a) && store->SetString("LocalSaveDatas", b);
    const double t1 = bench::SecondsSince(start);
    start = bench::Clock::now();
    const engine::KeyValue both[] = {{"SaveDatas", b}, {"LocalSaveDatas", a}};
    ok = store->SetStrings(both) && ok;
    const double t2 = bench::SecondsSince(start);
    if (!ok) {
      std::fprintf(stderr, "write failed\n");
      return 1;
    }
    if (run >= 5) {  // the first runs grow the file and the log
      separate.push_back(t1);
      batched.push_back(t2);
    }
  }
  Report("two SetString calls (2 commits)", separate);
  Report("one SetStrings batch (1 commit)", batched);

  store.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
