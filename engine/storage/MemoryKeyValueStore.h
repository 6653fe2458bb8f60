#pragma once
// A KeyValueStore held in memory, for tests and runs that must not touch the disk.
// Behaves exactly like the SQLite store except that nothing outlives the object.
#include <map>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class MemoryKeyValueStore final : public KeyValueStore {
 public:
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool HasKey(std::string_view key) const override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool SetStrings(std::span<const KeyValue> values) override;
  bool DeleteKey(std::string_view key) override;

  size_t Count() const { return _values.size(); }

 private:
  std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace engine
