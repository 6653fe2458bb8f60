/*
 * Finds and merges term tables by exact, case-sensitive language code.
 */
#include "game/shell/localization/LanguageSource.h"

namespace Kelvash::Localization {

const TermTable* LanguageSource::FindTable(std::string_view code) const {
  for (const TermTable& table : _tables)
    if (table.Language().Code == code) return &table;
  return nullptr;
}

void LanguageSource::ReplaceTables(std::vector<TermTable> tables) {
  for (TermTable& incoming : tables) {
    bool replaced = false;
    // Overwriting in place keeps a language's position: en, ru merged with ru, de gives en, ru,
    // de. Appending may reallocate, so pointers from FindTable must not be kept across this call.
    for (TermTable& table : _tables)
      if (table.Language().Code == incoming.Language().Code) {
        table = std::move(incoming);
        replaced = true;
        break;
      }
    if (!replaced) _tables.push_back(std::move(incoming));
  }
}

}  // namespace Kelvash::Localization
