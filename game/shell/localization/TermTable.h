#pragma once
// The terms of one language: key -> translated text.
//
// Text form (content/localization/<code>.json, and each entry of an online document):
//   { "name": "English", "code": "en", "enabled": true, "rightToLeft": false,
//     "terms": { "On": "On", "FormatTimeMS": "{0:02}:{1:02}" } }
// "enabled" and "rightToLeft" may be left out (true and false).
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/shell/localization/LanguageData.h"

namespace Kelvash::Localization {

class TermTable {
 public:
  TermTable() = default;
  explicit TermTable(LanguageData language) : _language(std::move(language)) {}

  /// Parses the text form; on any fault returns nothing and sets `error` to one line.
  static std::optional<TermTable> Parse(std::string_view text, std::string& error);

  const LanguageData& Language() const { return _language; }
  LanguageData& Language() { return _language; }

  /// The text of `key`, or null if this language has no such term.
  const std::string* Find(std::string_view key) const;
  void Set(std::string key, std::string text) { _terms[std::move(key)] = std::move(text); }
  size_t Count() const { return _terms.size(); }
  const std::map<std::string, std::string, std::less<>>& Terms() const { return _terms; }

 private:
  friend class TermTableReader;
  LanguageData _language;
  std::map<std::string, std::string, std::less<>> _terms;
};

}  // namespace Kelvash::Localization
