// SIGINT and SIGTERM end a headless run at the end of the frame: the process exits
// by itself (128 + the signal), says how many frames it ran, and the save is on disk.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "GameRun.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace {

TEST(StopSignals, EndAHeadlessRunAfterTheFrameWithTheSaveWritten) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    const std::string dataDir = e2e::TempDir();
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      dup2(out[1], 1);
      dup2(out[1], 2);
      close(out[0]);
      execl(KELVASH_EXECUTABLE, "kelvash", "--headless", "--scene", "Sandbox", "--frames", "0", "--data-dir", dataDir.c_str(), nullptr);
      _exit(127);
    }
    close(out[1]);
    // Wait for the first progress line: 250 frames have run and the first save is due.
    std::string output;
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (output.find("frame 250") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      output.append(buffer, static_cast<size_t>(n));
    }
    ASSERT_NE(output.find("frame 250"), std::string::npos) << output;
    kill(child, signal);
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by itself, not killed by the signal: " << output;
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    EXPECT_NE(output.find("kelvash: stopped after"), std::string::npos) << output;
    auto store = engine::SqliteKeyValueStore::Open(std::filesystem::path(dataDir) / "kelvash.sqlite3");
    ASSERT_NE(store, nullptr);
    EXPECT_NE(store->GetString("SaveDatas").find("CurrencySaveData"), std::string::npos);
    std::filesystem::remove_all(dataDir);
  }
}

}  // namespace
