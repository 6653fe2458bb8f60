#pragma once
// Shared pieces of the progression tests: a store that counts writes, a small
// skin catalogue, and a localization library of three languages.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/progression/skins/SkinsConfig.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/shell/localization/LocalizationManager.h"

namespace progression_test {

/// A memory store that counts how often each key is written and can be told to fail.
class CountingStore : public engine::KeyValueStore {
 public:
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
    return _inner.GetString(key, defaultValue);
  }
  bool HasKey(std::string_view key) const override { return _inner.HasKey(key); }
  bool SetString(std::string_view key, std::string_view value) override {
    if (failWrites) return false;
    ++writes[std::string(key)];
    ++transactions;
    return _inner.SetString(key, value);
  }
  bool SetStrings(std::span<const engine::KeyValue> values) override {
    if (failWrites) return false;
    for (const auto& [key, value] : values) ++writes[std::string(key)];
    ++transactions;
    return _inner.SetStrings(values);
  }
  bool DeleteKey(std::string_view key) override { return _inner.DeleteKey(key); }

  /// Keys beginning with `prefix`, from the wrapped store's writes seen here.
  std::vector<std::string> KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (const auto& [key, count] : writes)
      if (key.starts_with(prefix)) keys.push_back(key);
    return keys;
  }
  int Writes(const std::string& key) const {
    auto it = writes.find(key);
    return it == writes.end() ? 0 : it->second;
  }

  std::map<std::string, int> writes;
  int transactions = 0;
  bool failWrites = false;

 private:
  engine::MemoryKeyValueStore _inner;
};

/// Two skins per part (one Common default for the required ones), rarities
/// spread, take-off entries for Head only, infos for Common and Rare only.
Kelvash::Skins::SkinsConfig SmallCatalogue();

/// English (first), Deutsch and a disabled Klingon, installed as the wrapper's
/// library while it lives.
class FakeLanguages {
 public:
  FakeLanguages();
  ~FakeLanguages();
  Kelvash::Localization::LocalizationManager& Library() { return _library; }

 private:
  Kelvash::Localization::LocalizationManager _library;
};

}  // namespace progression_test
