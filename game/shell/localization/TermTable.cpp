/*
 * Turns JSON into validated term tables and answers key lookups. TermTable::Parse handles the text
 * of one table and ReadDocument a list of them; both pass the parsed objects to
 * TermTableReader::Read. Read stops at the first fault, leaving one line in error, and fills the
 * table's private terms as a friend. ReadDocument returns its list only after every entry has
 * passed, so a caller can replace tables without applying half a document.
 */
#include "game/shell/localization/TermTable.h"

#include "game/shell/localization/TermTableReader.h"

namespace Kelvash::Localization {

std::optional<TermTable> TermTable::Parse(std::string_view text, std::string& error) {
  // The false argument turns parse exceptions off, so a syntax error gives a discarded value to
  // test for.
  nlohmann::json node = nlohmann::json::parse(text, nullptr, false);
  if (node.is_discarded()) {
    error = "term table is not valid JSON";
    return std::nullopt;
  }
  return TermTableReader::Read(node, error);
}

const std::string* TermTable::Find(std::string_view key) const {
  // The map's transparent std::less<> lets a string_view be looked up without building a string.
  auto it = _terms.find(key);
  return it == _terms.end() ? nullptr : &it->second;
}

std::optional<TermTable> TermTableReader::Read(const nlohmann::json& node, std::string& error) {
  if (!node.is_object()) {
    error = "term table must be an object";
    return std::nullopt;
  }
  auto text = [&](const char* field, std::string& out) {
    auto it = node.find(field);
    if (it == node.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
      error = std::string("term table needs a non-empty text \"") + field + "\"";
      return false;
    }
    out = it->get<std::string>();
    return true;
  };
  auto flag = [&](const char* field, bool& out) {
    auto it = node.find(field);
    // A missing flag is accepted and leaves out untouched, so the default from LanguageData
    // stands.
    if (it == node.end()) return true;
    if (!it->is_boolean()) {
      error = std::string("\"") + field + "\" must be true or false";
      return false;
    }
    out = it->get<bool>();
    return true;
  };
  LanguageData language;
  if (!text("name", language.Name) || !text("code", language.Code)) return std::nullopt;
  if (!flag("enabled", language.Enabled) || !flag("rightToLeft", language.RightToLeft)) return std::nullopt;

  auto terms = node.find("terms");
  if (terms == node.end() || !terms->is_object()) {
    error = "term table " + language.Code + " needs an object \"terms\"";
    return std::nullopt;
  }
  TermTable table(std::move(language));
  for (auto it = terms->begin(); it != terms->end(); ++it) {
    // An empty text passes here, although LocalizationManager's lookups treat it as untranslated.
    if (it.key().empty() || !it->is_string()) {
      // The code is read from the table because language has already been moved from.
      error = "term \"" + it.key() + "\" of " + table._language.Code + " must have a non-empty key and a text";
      return std::nullopt;
    }
    table._terms.emplace(it.key(), it->get<std::string>());
  }
  return table;
}

std::optional<std::vector<TermTable>> TermTableReader::ReadDocument(std::string_view text, std::string& error) {
  nlohmann::json node = nlohmann::json::parse(text, nullptr, false);
  if (node.is_discarded()) {
    error = "document is not valid JSON";
    return std::nullopt;
  }
  auto languages = node.is_object() ? node.find("languages") : node.end();
  if (languages == node.end() || !languages->is_array() || languages->empty()) {
    error = "document needs a non-empty array \"languages\"";
    return std::nullopt;
  }
  std::vector<TermTable> tables;
  for (const nlohmann::json& entry : *languages) {
    std::optional<TermTable> table = Read(entry, error);
    if (!table) return std::nullopt;
    // Two entries with one code are refused because ReplaceTables would let the second silently
    // overwrite the first.
    for (const TermTable& earlier : tables)
      if (earlier.Language().Code == table->Language().Code) {
        error = "language " + earlier.Language().Code + " appears twice";
        return std::nullopt;
      }
    tables.push_back(std::move(*table));
  }
  return tables;
}

}  // namespace Kelvash::Localization
