#pragma once
// The persistent KeyValueStore: one SQLite database file, one table of
// (key, value) text pairs. Each write is its own committed transaction.
//
// Durability: the database runs in WAL mode with synchronous=FULL, so a commit
// has reached the disk (one fsync of the log) when the call returns; a killed
// process or a power cut loses nothing that was reported written, and never
// leaves a half-written value. See SqliteKeyValueStore.cpp for why.
//
// Open() never throws: a file that cannot be opened, is not a database, or is
// read-only yields null and an error text naming the file and SQLite's reason.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  /// File name used inside the data directory by the game.
  static constexpr const char* kDefaultFileName = "kelvash.sqlite3";

  /// Opens (creating if needed) the database at `file`. The parent directory must
  /// exist (see ResolveDataDir). Null on failure, with `error` filled if given;
  /// the failure is also logged unless `quiet` (a caller that mends and reports it).
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file,
                                                   std::string* error = nullptr, bool quiet = false);

  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool HasKey(std::string_view key) const override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool SetStrings(std::span<const KeyValue> values) override;
  bool DeleteKey(std::string_view key) override;

  /// Runs SQLite's full integrity check; true when it answers "ok".
  bool CheckIntegrity(std::string* report = nullptr) const;

  /// Every (key, value) that can still be read from a damaged database file, opened
  /// read-only: a scan in key order, then one from the other end to get past a bad
  /// page. Empty when nothing can be read; never throws, never writes to the file.
  static std::vector<std::pair<std::string, std::string>> Salvage(const std::filesystem::path& file);

  const std::filesystem::path& File() const { return _file; }

 private:
  struct Statements;
  SqliteKeyValueStore(std::filesystem::path file, std::unique_ptr<Statements> statements);

  std::filesystem::path _file;
  std::unique_ptr<Statements> _statements;  // connection and prepared statements; no sqlite3 types here
};

}  // namespace engine
