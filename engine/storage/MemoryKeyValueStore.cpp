/*
 * Implements the store on an ordered map, where a write replaces or inserts at once and reports
 * success.
 */
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  // The map's transparent comparator lets a string_view be looked up without building a
  // std::string.
  auto it = _values.find(key);
  return it != _values.end() ? it->second : std::string(defaultValue);
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

bool MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
  auto it = _values.find(key);
  if (it != _values.end()) {
    it->second.assign(value);
  } else {
    _values.emplace(std::string(key), std::string(value));
  }
  return true;
}

bool MemoryKeyValueStore::SetStrings(std::span<const KeyValue> values) {
  // Written in list order, so for a key listed twice the later value replaces the earlier.
  for (const auto& [key, value] : values) SetString(key, value);
  return true;
}

bool MemoryKeyValueStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
  return true;
}

}  // namespace engine
