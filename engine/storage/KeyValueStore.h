#pragma once
// The platform's persistent key-value store of strings, as the save store sees it.
// Keys and values are arbitrary byte strings (UTF-8 by convention; quotes, SQL
// metacharacters, embedded NULs and empty strings are all stored as given).
// Every write commits on its own: once SetString/SetStrings/DeleteKey returns true
// the change survives a crash of the process or of the machine.
// Not thread-safe: use one store from one thread (the main thread in the game).
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// One key and its new value, for writing several keys in one transaction.
using KeyValue = std::pair<std::string_view, std::string_view>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  /// The value stored under `key`, or `defaultValue` when the key is absent
  /// (or the store cannot be read; the failure is logged).
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;

  /// Stores `value` under `key`, replacing any previous value; committed on return.
  /// False (and logged) if the write failed; the previous value then stands.
  virtual bool SetString(std::string_view key, std::string_view value) = 0;

  /// Stores all pairs in one transaction: after a crash either all or none are
  /// visible. A key listed twice ends with its last value. False if nothing was written.
  virtual bool SetStrings(std::span<const KeyValue> values) = 0;

  /// Removes `key`; true if the store no longer holds it (absent keys included).
  virtual bool DeleteKey(std::string_view key) = 0;

  /// Every write already commits, so there is nothing to flush; kept so callers
  /// written for stores with an explicit flush read naturally. Always true.
  virtual bool Save() { return true; }
};

}  // namespace engine
