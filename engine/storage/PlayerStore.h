#pragma once
// Opens the player's key-value store in the data folder and keeps the game saving
// whatever state the disk is in:
// - a database that SQLite cannot open or that fails its quick check (truncated,
//   header overwritten, a file of zeros, a folder in its place) is moved aside whole
//   as "kelvash.sqlite3.damaged-<UTC time>", every key that can still be read from
//   it is carried into a fresh database, and saving goes on there;
// - a data folder that cannot be written leaves the game on a store in memory,
//   seeded with whatever could be read, and the report says so.
// Never throws. The report's PlayerNotice is the one line the player is shown.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

struct PlayerStoreReport {
  enum class Outcome {
    Opened,      // the database opened and passed its check
    MovedAside,  // damaged: moved aside, readable keys carried into a fresh one
    InMemory,    // nothing on disk can be written: progress lasts this run only
  };
  Outcome outcome = Outcome::Opened;
  /// Where the damaged copy now lies (MovedAside), else empty.
  std::filesystem::path damagedCopy;
  /// Keys carried over from the damaged database.
  size_t keysCarried = 0;
  /// What went wrong, for the log; empty when Opened.
  std::string reason;

  /// A short sentence for the player, or empty when nothing happened.
  std::string PlayerNotice() const;
};

/// Opens `<data folder>/kelvash.sqlite3`; `dataDirOption` is --data-dir (empty: the
/// default folder). Logs one error line when the outcome is not Opened.
std::unique_ptr<KeyValueStore> OpenPlayerStore(const std::string& dataDirOption, PlayerStoreReport& report);

/// The same for a given database file whose folder already exists (tests, tools).
std::unique_ptr<KeyValueStore> OpenPlayerStoreFile(const std::filesystem::path& file, PlayerStoreReport& report);

}  // namespace engine
