/*
 * Opens the player's save database and falls back step by step when that fails. A database that
 * opens and passes its integrity check is returned as it is; otherwise the readable rows are
 * salvaged, the old file is moved aside and the rows go into a fresh database. If the folder, the
 * move or the fresh database fails, the rows live in a memory store for this run.
 * PlayerStoreReport carries the outcome to the caller, which can show PlayerNotice.
 */
#include "engine/storage/PlayerStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Creating or renaming a file changes its folder, which takes both write and search permission
// there.
bool CanWriteFolder(const fs::path& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

// A file of ours that we may not read (mode 000 after a restore from a backup tool):
// its owner may always give the permission back.
bool RestoreOwnerAccess(const fs::path& file) {
  struct stat info {};
  // Only a regular file owned by the effective user qualifies, since chmod is the owner's right.
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) return false;
  if (::access(file.c_str(), R_OK | W_OK) == 0) return false;
  return ::chmod(file.c_str(), info.st_mode | S_IRUSR | S_IWUSR) == 0;
}

// Moves the database and its side files to "<name>.damaged-<stamp>[-n]"; false if it cannot.
bool MoveAside(const fs::path& file, fs::path& movedTo) {
  const std::string stamp = UtcStamp();
  fs::path target = file.string() + ".damaged-" + stamp;
  std::error_code ec;
  // symlink_status also sees a dangling link as taken; rename would silently replace it. The first
  // name has no number, the next ones end in "-2", "-3" and so on.
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
    target = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) return false;
  // SQLite finds these files by the database's name, so they follow it to the new name. Left
  // behind, they would sit beside the fresh database as if they were its own.
  for (const char* side : {"-wal", "-shm"}) {
    const fs::path from = file.string() + side;
    if (fs::exists(fs::symlink_status(from, ec))) fs::rename(from, target.string() + side, ec);
  }
  movedTo = target;
  return true;
}

// What can be read from a damaged file; when nothing can, once more from a copy whose
// 16-byte header string is put back (a file whose first bytes were overwritten
// keeps its pages).
Rows SalvageRows(const fs::path& file) {
  Rows rows = SqliteKeyValueStore::Salvage(file);
  if (!rows.empty()) return rows;
  const fs::path copy = file.string() + ".salvage";
  std::error_code ec;
  // The header is patched in a copy, so the damaged file itself stays as it was found.
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) return rows;
  {
    // Opened for reading and writing, because writing alone would empty the file. The inner block
    // closes the stream, so the header is on file before Salvage opens the copy.
    std::fstream f(copy, std::ios::in | std::ios::out | std::ios::binary);
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    f.write(kMagic, sizeof kMagic);
  }
  rows = SqliteKeyValueStore::Salvage(copy);
  fs::remove(copy, ec);
  return rows;
}

// Last resort of both open functions: the salvaged rows stay usable during this run, and the
// report says why they will not outlast it.
std::unique_ptr<KeyValueStore> InMemory(const Rows& rows, PlayerStoreReport& report, std::string reason) {
  auto store = std::make_unique<MemoryKeyValueStore>();
  for (const auto& [key, value] : rows) store->SetString(key, value);
  report.outcome = PlayerStoreReport::Outcome::InMemory;
  report.keysCarried = rows.size();
  report.reason = std::move(reason);
  Log::Error("Progress will not be kept after this run: " + report.reason);
  return store;
}

// An open database that also passes the check, or null with `why`.
std::unique_ptr<SqliteKeyValueStore> OpenChecked(const fs::path& file, std::string& why) {
  auto store = SqliteKeyValueStore::Open(file, &why, true);
  if (!store) return nullptr;
  std::string check;
  if (store->CheckIntegrity(&check)) return store;
  // Keeps the first line of the check's text; without a line break, find gives npos and substr
  // takes it all.
  why = "'" + file.string() + "' is damaged: " + check.substr(0, check.find('\n'));
  return nullptr;
}

}  // namespace

std::string PlayerStoreReport::PlayerNotice() const {
  switch (outcome) {
    case Outcome::Opened: return {};
    case Outcome::MovedAside:
      return "Your save file was damaged. What could be read was kept; the damaged copy is " + damagedCopy.string();
    case Outcome::InMemory: return "Progress can't be saved on this device: " + reason;
  }
  return {};
}

std::unique_ptr<KeyValueStore> OpenPlayerStoreFile(const fs::path& file, PlayerStoreReport& report) {
  report = PlayerStoreReport{};
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  // Settled before any open attempt, since it later decides whether there is an old file to move
  // aside and report.
  const bool exists = fs::exists(status);
  std::string why;

  if (!exists || fs::is_regular_file(status)) {
    if (exists) RestoreOwnerAccess(file);
    if (auto store = OpenChecked(file, why)) return store;
  } else {
    why = "'" + file.string() + "' is not a file";
  }

  const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  // Salvaged before the folder check and the move, so that the in-memory exits below also carry
  // the rows.
  Rows rows = exists && fs::is_regular_file(status) ? SalvageRows(file) : Rows{};
  if (!CanWriteFolder(dir)) return InMemory(rows, report, "the folder '" + dir.string() + "' cannot be written");
  if (exists && !MoveAside(file, report.damagedCopy))
    return InMemory(rows, report, why + "; it cannot be moved aside");

  std::string freshError;
  auto fresh = SqliteKeyValueStore::Open(file, &freshError, true);
  if (!fresh) return InMemory(rows, report, freshError);
  std::vector<KeyValue> values;
  values.reserve(rows.size());
  // These are string_views into `rows`, which must stay unchanged until SetStrings has returned.
  for (const auto& [key, value] : rows) values.emplace_back(key, value);
  if (!fresh->SetStrings(values)) return InMemory(rows, report, "the fresh database cannot be written");

  // With no earlier file, nothing was damaged: a second open that succeeds counts as a plain
  // Opened, with the first failure kept in `reason`.
  report.outcome = exists ? PlayerStoreReport::Outcome::MovedAside : PlayerStoreReport::Outcome::Opened;
  report.keysCarried = rows.size();
  report.reason = why;
  if (exists)
    Log::Error("Save database " + why + "; moved aside to '" + report.damagedCopy.string() + "', " +
               std::to_string(rows.size()) + " keys carried into a fresh one");
  return fresh;
}

std::unique_ptr<KeyValueStore> OpenPlayerStore(const std::string& dataDirOption, PlayerStoreReport& report) {
  report = PlayerStoreReport{};
  std::string error;
  std::optional<fs::path> given;
  // An empty option means none was given, leaving the choice to the environment.
  if (!dataDirOption.empty()) given = dataDirOption;
  std::optional<fs::path> dir = ResolveDataDir(given, &error);
  if (!dir) return InMemory({}, report, error);
  return OpenPlayerStoreFile(*dir / SqliteKeyValueStore::kDefaultFileName, report);
}

}  // namespace engine
