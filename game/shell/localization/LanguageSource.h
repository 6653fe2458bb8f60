#pragma once
// A set of term tables, one per language, in the order the game lists them,
// plus where an updated copy can be fetched from.
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/localization/TermTable.h"

namespace Kelvash::Localization {

struct OnlineUpdateSettings {
  bool enabled = false;        // off unless the content switches it on
  std::string url;             // serves { "languages": [ table, ... ] }
  double timeoutSeconds = 5.0;
};

class LanguageSource {
 public:
  LanguageSource() = default;
  explicit LanguageSource(std::vector<TermTable> tables) : _tables(std::move(tables)) {}

  const std::vector<TermTable>& Tables() const { return _tables; }
  void AddTable(TermTable table) { _tables.push_back(std::move(table)); }
  /// The table of a language code (exact match), or null.
  const TermTable* FindTable(std::string_view code) const;

  /// Each table replaces the one of its language, or is added after the others.
  void ReplaceTables(std::vector<TermTable> tables);

  const OnlineUpdateSettings& OnlineUpdate() const { return _online; }
  void SetOnlineUpdate(OnlineUpdateSettings settings) { _online = std::move(settings); }

  /// Whether a fetched document has been applied since the program started.
  bool UpdatedOnline() const { return _updatedOnline; }
  void SetUpdatedOnline(bool value) { _updatedOnline = value; }

 private:
  std::vector<TermTable> _tables;
  OnlineUpdateSettings _online;
  bool _updatedOnline = false;
};

}  // namespace Kelvash::Localization
