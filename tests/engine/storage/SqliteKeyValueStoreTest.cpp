/*
 * Covers what only a store backed by a file can show: values outlive the connection, two
 * connections share commits, and a path that can't be opened gives a null store with an error. The
 * failure cases come from a table whose rows each prepare a directory and return the path to open.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace engine {
namespace {

TEST(SqliteKeyValueStore, ValuesSurviveClosingAndReopeningTheFile) {
  test::TempDir dir;
  const auto file = dir / "store.sqlite3";
  {
    // The inner scope destroys this store before the file is opened again, so the values below
    // must come from disk.
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetString("SaveDatas", "first"));
    ASSERT_TRUE(store->SetString("SaveDatas", "second"));
    ASSERT_TRUE(store->SetString("LocalSaveDatas", "local"));
    ASSERT_TRUE(store->SetString("doomed", "x"));
    ASSERT_TRUE(store->DeleteKey("doomed"));
  }
  auto reopened = SqliteKeyValueStore::Open(file);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetString("SaveDatas"), "second");
  EXPECT_EQ(reopened->GetString("LocalSaveDatas"), "local");
  EXPECT_FALSE(reopened->HasKey("doomed"));
  EXPECT_TRUE(reopened->CheckIntegrity());
}

TEST(SqliteKeyValueStore, TwoConnectionsToTheSameFileSeeEachOthersCommits) {
  test::TempDir dir;
  // Both connections are open before the write, so the reader has to notice a commit made after it
  // was opened.
  auto writer = SqliteKeyValueStore::Open(dir / "store.sqlite3");
  auto reader = SqliteKeyValueStore::Open(dir / "store.sqlite3");
  ASSERT_NE(writer, nullptr);
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(writer->SetString("k", "committed"));
  EXPECT_EQ(reader->GetString("k"), "committed");
}

struct OpenFailure {
  const char* name;
  // Prepares the directory and returns the path to open.
  std::filesystem::path (*prepare)(const test::TempDir&);
};

const OpenFailure kOpenFailures[] = {
    {"MissingDirectory", [](const test::TempDir& d) { return d / "no" / "such" / "dir" / "store.sqlite3"; }},
    {"PathIsADirectory",
     [](const test::TempDir& d) {
       std::filesystem::create_directory(d / "store.sqlite3");
       return d / "store.sqlite3";
     }},
    {"FileIsNotADatabase",
     [](const test::TempDir& d) {
       // Long enough to hold a database header, but the bytes don't match the one SQLite expects
       // at the start of its files.
       std::ofstream(d / "store.sqlite3") << std::string(8192, 'G') << "this is not a database";
       return d / "store.sqlite3";
     }},
};

class SqliteOpenFailure : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(SqliteOpenFailure, OpeningFailsCleanlyWithAMessageNamingTheFile) {
  test::TempDir dir;
  const auto file = GetParam().prepare(dir);
  // The capture must exist before Open runs. Exactly one error line may name the file, so a
  // failure logged twice also fails the test.
  LogCapture log;
  std::string error;
  auto store = SqliteKeyValueStore::Open(file, &error);
  EXPECT_EQ(store, nullptr);
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteOpenFailure, ::testing::ValuesIn(kOpenFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
