/*
 * Builds one LanguageSource from the content folder's index and its per-language files.
 * LoadLanguageSource walks the listed codes in order, checks each one before it becomes part of a
 * file name, then reads and appends its table, so list order becomes table order. A fault at any
 * step throws before the source is returned, so the caller never holds a half-filled one.
 * ContentInitializer wraps the load for LocalizationManager, which runs it while it has no
 * sources.
 */
#include "game/shell/localization/LocalizationContent.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/ContentPaths.h"
#include "game/shell/localization/TermTableReader.h"

namespace Kelvash::Localization {

namespace {

// Codes name files, so they stay plain: letters, digits and '-' ("pt-BR").
bool IsPlainCode(const std::string& code) {
  // The lambda takes unsigned char because isalnum is undefined for the negative values that
  // non-ASCII bytes have where char is signed.
  return !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-';
  });
}

OnlineUpdateSettings ReadOnline(const nlohmann::json& index, const std::string& file) {
  OnlineUpdateSettings online;
  auto it = index.find("onlineUpdate");
  // Without the block the defaults stand, which leave updating off.
  if (it == index.end()) return online;
  if (!it->is_object()) throw engine::ContentError(file, "/onlineUpdate", "must be an object");
  // value() uses its default only for a missing key. A key of the wrong type throws, and the catch
  // turns that into a ContentError naming the file.
  try {
    online.enabled = it->value("enabled", false);
    online.url = it->value("url", std::string());
    online.timeoutSeconds = it->value("timeoutSeconds", 5.0);
  } catch (const nlohmann::json::exception&) {
    throw engine::ContentError(file, "/onlineUpdate", "enabled, url and timeoutSeconds must be a flag, a text and a number");
  }
  if (online.enabled && online.url.empty()) throw engine::ContentError(file, "/onlineUpdate/url", "needed when enabled");
  return online;
}

}  // namespace

std::unique_ptr<LanguageSource> LoadLanguageSource(const std::string& contentDir) {
  const std::string folder = contentDir + "/localization/";
  const std::string indexFile = folder + "Localization.json";
  const nlohmann::json index = engine::ParseContentJson(engine::ReadContentFile(indexFile), indexFile);
  if (!index.is_object()) throw engine::ContentError(indexFile, "", "must be an object");
  auto languages = index.find("languages");
  if (languages == index.end() || !languages->is_array() || languages->empty())
    throw engine::ContentError(indexFile, "/languages", "needs a non-empty list of language codes");

  auto source = std::make_unique<LanguageSource>();
  for (size_t i = 0; i < languages->size(); ++i) {
    const nlohmann::json& entry = (*languages)[i];
    const std::string path = "/languages/" + std::to_string(i);
    if (!entry.is_string() || !IsPlainCode(entry.get<std::string>()))
      throw engine::ContentError(indexFile, path, "must be a language code of letters, digits and '-'");
    const std::string code = entry.get<std::string>();
    // Earlier codes are already in the source, so a repeat is caught before its file is read
    // again.
    if (source->FindTable(code)) throw engine::ContentError(indexFile, path, "language " + code + " listed twice");

    const std::string tableFile = folder + code + ".json";
    std::string error;
    std::optional<TermTable> table =
        TermTableReader::Read(engine::ParseContentJson(engine::ReadContentFile(tableFile), tableFile), error);
    if (!table) throw engine::ContentError(tableFile, "", error);
    // The duplicate check compares listed codes with table codes, so it works only while the two
    // agree; an en.json declaring "ru" stops here.
    if (table->Language().Code != code)
      throw engine::ContentError(tableFile, "/code", "is " + table->Language().Code + ", the file name says " + code);
    source->AddTable(std::move(*table));
  }
  source->SetOnlineUpdate(ReadOnline(index, indexFile));
  return source;
}

LocalizationManager::Initializer ContentInitializer(std::string contentDir) {
  return [dir = std::move(contentDir)](LocalizationManager& library) { library.AddSource(LoadLanguageSource(dir)); };
}

}  // namespace Kelvash::Localization
