// A writer process is killed with SIGKILL at random moments while it writes save
// texts; after every kill the store must open, pass SQLite's integrity check, and
// hold exactly the writes that had returned (plus, at most, the one in flight,
// applied whole: a two-key batch is never half there).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace engine {
namespace {

using State = std::map<std::string, std::string>;

constexpr int kKeys = 3;

// The pairs written by operation `n` of round `round`. Every third operation is a
// two-key batch, as the save store writes its two groups; sizes vary from tiny to
// tens of kilobytes so that kills land inside multi-page commits.
std::vector<std::pair<std::string, std::string>> Operation(int round, long n) {
  auto value = [&](int key) {
    std::string text = "round " + std::to_string(round) + " op " + std::to_string(n) + " key " + std::to_string(key);
    text.append(static_cast<size_t>((n * 7919 + key * 104729) % 60000), static_cast<char>('a' + n % 26));
    return text;
  };
  const int key = static_cast<int>(n % kKeys);
  std::vector<std::pair<std::string, std::string>> pairs{{"key" + std::to_string(key), value(key)}};
  if (n % 3 == 2) {
    const int other = (key + 1) % kKeys;
    pairs.emplace_back("key" + std::to_string(other), value(other));
  }
  return pairs;
}

void Apply(State& state, int round, long n) {
  for (auto& [key, value] : Operation(round, n)) state[key] = value;
}

// Child: writes forever, reporting each operation after it returned.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, int reportFd) {
  Log::SetConsoleEnabled(false);
  auto store = SqliteKeyValueStore::Open(file);
  if (!store) _exit(3);
  for (long n = 0;; ++n) {
    auto pairs = Operation(round, n);
    std::vector<KeyValue> batch(pairs.begin(), pairs.end());
    const bool ok = batch.size() == 1 ? store->SetString(batch[0].first, batch[0].second) : store->SetStrings(batch);
    if (!ok) _exit(4);
    // One short line per write: pipe writes this small are atomic, so a kill
    // never leaves half a line.
    const std::string line = std::to_string(n) + "\n";
    if (write(reportFd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(5);
  }
}

State ReadAll(SqliteKeyValueStore& store) {
  State state;
  for (int k = 0; k < kKeys; ++k) {
    const std::string key = "key" + std::to_string(k);
    if (store.HasKey(key)) state[key] = store.GetString(key);
  }
  return state;
}

TEST(SqliteCrash, EveryReturnedWriteSurvivesFiftySigkillsAndTheFileStaysIntact) {
  test::TempDir dir;
  const auto file = dir / "store.sqlite3";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killDelayUs(1000, 40000);

  State expected;  // what the store held after the previous round
  long totalReported = 0;
  int roundsWithInFlightWrite = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(file, round, fds[1]);
    }
    close(fds[1]);
    usleep(static_cast<useconds_t>(killDelayUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited by itself with status " << WEXITSTATUS(status);

    std::string reports;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) reports.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    long returned = 0;  // operations 0 .. returned-1 had returned
    for (size_t pos = 0, end; (end = reports.find('\n', pos)) != std::string::npos; pos = end + 1) {
      ASSERT_EQ(std::stol(reports.substr(pos, end - pos)), returned) << "reports arrive in order";
      Apply(expected, round, returned++);
    }
    totalReported += returned;

    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    std::string report;
    ASSERT_TRUE(store->CheckIntegrity(&report)) << report;
    const State actual = ReadAll(*store);
    if (actual != expected) {
      // The only other allowed state: the write in flight at the kill had committed, whole.
      State withInFlight = expected;
      Apply(withInFlight, round, returned);
      ASSERT_EQ(actual, withInFlight) << "store holds neither the returned writes nor those plus the one in flight";
      expected = withInFlight;
      ++roundsWithInFlightWrite;
    }
  }
  EXPECT_GT(totalReported, 50) << "the writer should have completed writes in most rounds";
  RecordProperty("reported_writes", static_cast<int>(totalReported));
  RecordProperty("in_flight_commits", roundsWithInFlightWrite);
}

}  // namespace
}  // namespace engine
