#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <unordered_set>

#include "engine/core/Log.h"

// Journal mode and sync level, chosen on purpose:
// - WAL: a commit appends to the log and needs a single fsync; the rollback
//   journal needs several (journal, database, journal removal) per commit. Our
//   writes are whole ~50 KB save texts, up to one pair per frame, so the cheaper
//   commit matters. WAL is also immune to torn pages of the main file: the file
//   only changes at checkpoints, which are themselves crash-safe.
// - synchronous=FULL: in WAL mode NORMAL would survive a killed process but may
//   lose the last commits on a power cut or kernel crash; FULL fsyncs the log at
//   every commit, so "the write returned" really means "the write is on disk".
//   A player's purchase must not roll back after the game said it was saved.

namespace engine {

namespace {

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
const char* const kGet = "SELECT value FROM kv WHERE key = ?1";
const char* const kHas = "SELECT 1 FROM kv WHERE key = ?1";
const char* const kSet =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const char* const kDelete = "DELETE FROM kv WHERE key = ?1";

// sqlite3_bind_text with a null pointer binds SQL NULL; an empty view may have one.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                           SQLITE_TRANSIENT);
}

// Resets a statement and drops its bindings when it goes out of scope, so a
// failed step never leaves a statement busy (which would block checkpoints).
struct StatementReset {
  sqlite3_stmt* statement;
  ~StatementReset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

struct SqliteKeyValueStore::Statements {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;

  ~Statements() {
    for (sqlite3_stmt* s : {get, has, set, erase, begin, commit, rollback}) sqlite3_finalize(s);
    sqlite3_close_v2(db);
  }

  bool Prepare(const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  }

  // Runs a statement that returns no rows; true on SQLITE_DONE.
  bool Run(sqlite3_stmt* statement) {
    StatementReset reset{statement};
    return sqlite3_step(statement) == SQLITE_DONE;
  }

  std::string LastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& file,
                                                               std::string* error, bool quiet) {
  auto statements = std::make_unique<Statements>();
  auto fail = [&](const std::string& what) -> std::unique_ptr<SqliteKeyValueStore> {
    std::string message = "Key-value store: cannot open '" + file.string() + "': " + what;
    if (!quiet) Log::Error(message);
    if (error) *error = message;
    return nullptr;
  };

  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(file.c_str(), &statements->db, flags, nullptr) != SQLITE_OK) {
    return fail(statements->LastError());
  }
  sqlite3_extended_result_codes(statements->db, 1);
  // Another instance of the game may hold the write lock for a moment.
  sqlite3_busy_timeout(statements->db, 2000);

  // journal_mode answers with the mode in force; a file that is not a database fails here.
  sqlite3_stmt* mode = nullptr;
  if (!statements->Prepare("PRAGMA journal_mode=WAL", &mode)) return fail(statements->LastError());
  std::string modeName;
  if (sqlite3_step(mode) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(mode, 0);
    modeName = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(mode);
  if (modeName != "wal") return fail("could not switch to WAL journal mode (" + statements->LastError() + ")");

  char* message = nullptr;
  if (sqlite3_exec(statements->db, "PRAGMA synchronous=FULL", nullptr, nullptr, &message) != SQLITE_OK ||
      sqlite3_exec(statements->db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string reason = message ? message : statements->LastError();
    sqlite3_free(message);
    return fail(reason);
  }

  Statements& s = *statements;
  if (!s.Prepare(kGet, &s.get) || !s.Prepare(kHas, &s.has) || !s.Prepare(kSet, &s.set) ||
      !s.Prepare(kDelete, &s.erase) || !s.Prepare("BEGIN IMMEDIATE", &s.begin) || !s.Prepare("COMMIT", &s.commit) ||
      !s.Prepare("ROLLBACK", &s.rollback)) {
    return fail(s.LastError());
  }
  return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(file, std::move(statements)));
}

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, std::unique_ptr<Statements> statements)
    : _file(std::move(file)), _statements(std::move(statements)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  sqlite3_stmt* statement = _statements->get;
  StatementReset reset{statement};
  if (BindText(statement, 1, key) != SQLITE_OK) {
    Log::Error("Key-value store: read failed: " + _statements->LastError());
    return std::string(defaultValue);
  }
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const void* bytes = sqlite3_column_blob(statement, 0);
    int size = sqlite3_column_bytes(statement, 0);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
  }
  if (rc != SQLITE_DONE) Log::Error("Key-value store: read failed: " + _statements->LastError());
  return std::string(defaultValue);
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
  sqlite3_stmt* statement = _statements->has;
  StatementReset reset{statement};
  if (BindText(statement, 1, key) != SQLITE_OK) return false;
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Log::Error("Key-value store: read failed: " + _statements->LastError());
  return rc == SQLITE_ROW;
}

bool SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
  const KeyValue one{key, value};
  return SetStrings(std::span<const KeyValue>(&one, 1));
}

bool SqliteKeyValueStore::SetStrings(std::span<const KeyValue> values) {
  if (values.empty()) return true;
  Statements& s = *_statements;
  // A single statement is its own transaction; several are wrapped so that they
  // commit (and survive a crash) together.
  const bool wrap = values.size() > 1;
  if (wrap && !s.Run(s.begin)) {
    Log::Error("Key-value store: write failed: " + s.LastError());
    return false;
  }
  for (const auto& [key, value] : values) {
    bool ok = BindText(s.set, 1, key) == SQLITE_OK && BindText(s.set, 2, value) == SQLITE_OK;
    ok = ok && s.Run(s.set);
    if (!ok) {
      Log::Error("Key-value store: write failed: " + s.LastError());
      if (wrap) s.Run(s.rollback);
      return false;
    }
  }
  if (wrap && !s.Run(s.commit)) {
    Log::Error("Key-value store: write failed: " + s.LastError());
    s.Run(s.rollback);
    return false;
  }
  return true;
}

bool SqliteKeyValueStore::DeleteKey(std::string_view key) {
  Statements& s = *_statements;
  if (BindText(s.erase, 1, key) != SQLITE_OK || !s.Run(s.erase)) {
    Log::Error("Key-value store: delete failed: " + s.LastError());
    return false;
  }
  return true;
}

bool SqliteKeyValueStore::CheckIntegrity(std::string* report) const {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(_statements->db, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK) {
    if (report) *report = _statements->LastError();
    return false;
  }
  std::string text;
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* line = sqlite3_column_text(statement, 0);
    if (!text.empty()) text += '\n';
    text += line ? reinterpret_cast<const char*>(line) : "";
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) text = _statements->LastError();
  if (report) *report = text;
  return rc == SQLITE_DONE && text == "ok";
}

std::vector<std::pair<std::string, std::string>> SqliteKeyValueStore::Salvage(const std::filesystem::path& file) {
  std::vector<std::pair<std::string, std::string>> rows;
  std::unordered_set<std::string> seen;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return rows;
  }
  auto scan = [&](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const void* key = sqlite3_column_blob(statement, 0);
      const int keySize = sqlite3_column_bytes(statement, 0);
      const void* value = sqlite3_column_blob(statement, 1);
      const int valueSize = sqlite3_column_bytes(statement, 1);
      std::string k = key ? std::string(static_cast<const char*>(key), static_cast<size_t>(keySize)) : std::string();
      if (seen.insert(k).second)
        rows.emplace_back(std::move(k), value ? std::string(static_cast<const char*>(value), static_cast<size_t>(valueSize))
                                              : std::string());
    }
    sqlite3_finalize(statement);
  };
  scan("SELECT key, value FROM kv ORDER BY rowid");
  scan("SELECT key, value FROM kv ORDER BY rowid DESC");
  sqlite3_close_v2(db);
  return rows;
}

}  // namespace engine
