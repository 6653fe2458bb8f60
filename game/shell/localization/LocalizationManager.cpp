/*
 * Serves texts from an ordered list of sources and raises an event when they may read differently.
 * A lookup asks each source for its table of the current code, so an earlier source wins over a
 * later one, and a miss falls back to the sources' first tables. Lookups in the current language
 * need a source and a chosen code, which InitializeIfNeeded provides. An online update runs from
 * UpdateFromOnline through the fetcher to ApplyFetched, with _inFlight marking the source between
 * the two.
 */
#include "game/shell/localization/LocalizationManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/shell/localization/TermTableReader.h"

namespace Kelvash::Localization {

LocalizationManager::LocalizationManager(Initializer initializer)
    : _initializer(std::move(initializer)), _self(std::make_shared<LocalizationManager*>(this)) {}

LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::InitializeIfNeeded() {
  if (_sources.empty() && _initializer) _initializer(*this);
  // Enabled state is looked up by name, so the code is translated first; an unknown code gives an
  // empty name, which counts as not enabled. The replacement is the first enabled language in
  // source order, or an empty code if there is none.
  if (_currentCode.empty() || !IsLanguageEnabled(LanguageFromCode(_currentCode))) {
    std::vector<std::string> codes = LanguageCodes(true);
    _currentCode = codes.empty() ? std::string() : codes.front();
  }
}

void LocalizationManager::AddSource(std::unique_ptr<LanguageSource> source) {
  if (source) _sources.push_back(std::move(source));
}

bool LocalizationManager::SetCurrentLanguageCode(std::string_view code) {
  if (!IsLanguageEnabled(LanguageFromCode(code))) return false;
  if (_currentCode == code) return true;
  _currentCode = std::string(code);
  LocalizeAll();
  return true;
}

std::vector<std::string> LocalizationManager::LanguageNames(bool onlyEnabled) const {
  std::vector<std::string> names;
  for (const auto& source : _sources)
    for (const TermTable& table : source->Tables()) {
      const LanguageData& l = table.Language();
      if ((!onlyEnabled || l.Enabled) && std::find(names.begin(), names.end(), l.Name) == names.end())
        names.push_back(l.Name);
    }
  return names;
}

std::vector<std::string> LocalizationManager::LanguageCodes(bool onlyEnabled) const {
  std::vector<std::string> codes;
  for (const auto& source : _sources)
    for (const TermTable& table : source->Tables()) {
      const LanguageData& l = table.Language();
      if ((!onlyEnabled || l.Enabled) && std::find(codes.begin(), codes.end(), l.Code) == codes.end())
        codes.push_back(l.Code);
    }
  return codes;
}

std::string LocalizationManager::LanguageFromCode(std::string_view code) const {
  for (const auto& source : _sources)
    if (const TermTable* table = source->FindTable(code)) return table->Language().Name;
  return {};
}

bool LocalizationManager::IsLanguageEnabled(std::string_view name) const {
  if (name.empty()) return false;
  for (const auto& source : _sources)
    for (const TermTable& table : source->Tables())
      if (table.Language().Name == name && table.Language().Enabled) return true;
  return false;
}

const TermTable* LocalizationManager::CurrentTable(const LanguageSource& source) const {
  return _currentCode.empty() ? nullptr : source.FindTable(_currentCode);
}

bool LocalizationManager::TryGetTranslation(std::string_view key, std::string& text, bool fixForRightToLeft,
                                            bool ignoreRightToLeftNumbers) const {
  for (const auto& source : _sources) {
    const TermTable* table = CurrentTable(*source);
    const std::string* found = table ? table->Find(key) : nullptr;
    // An empty text counts as untranslated, so a later source can still supply the term.
    if (!found || found->empty()) continue;
    if (fixForRightToLeft && _rightToLeftFixing && table->Language().RightToLeft)
      text = FixRightToLeft(*found, ignoreRightToLeftNumbers);
    else
      text = *found;
    return true;
  }
  // Not in the current language: the first language's text stands in.
  text.clear();
  // Fallback text is handed over as stored, without right-to-left fixing, and the result stays
  // false even when a text is found. An empty entry does not end the search.
  for (const auto& source : _sources) {
    if (source->Tables().empty()) continue;
    if (const std::string* found = source->Tables().front().Find(key)) {
      text = *found;
      if (!text.empty()) break;
    }
  }
  return false;
}

bool LocalizationManager::HasTranslation(std::string_view key) const {
  for (const auto& source : _sources) {
    const TermTable* table = CurrentTable(*source);
    const std::string* found = table ? table->Find(key) : nullptr;
    if (found && !found->empty()) return true;
  }
  return false;
}

std::string LocalizationManager::FixRightToLeft(std::string_view text, bool ignoreNumbers) {
  auto isDigit = [](std::string_view cp) { return cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9'; };
  std::string out;
  out.reserve(text.size());
  size_t lineStart = 0;
  while (lineStart <= text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);

    // Split into code points (a UTF-8 continuation byte starts with 10xxxxxx).
    std::vector<std::string_view> points;
    // Whole code points are collected as views, since reversing single bytes would break
    // multi-byte characters.
    for (size_t i = 0; i < line.size();) {
      size_t j = i + 1;
      while (j < line.size() && (static_cast<unsigned char>(line[j]) & 0xC0) == 0x80) ++j;
      points.push_back(line.substr(i, j - i));
      i = j;
    }
    // Walks backwards and copies each digit run forwards: "ab12" becomes "12ba" with ignoreNumbers
    // and "21ba" without.
    for (size_t i = points.size(); i > 0;) {
      size_t runEnd = i;
      if (ignoreNumbers && isDigit(points[i - 1])) {
        while (i > 0 && isDigit(points[i - 1])) --i;
        for (size_t k = i; k < runEnd; ++k) out.append(points[k]);
      } else {
        out.append(points[--i]);
      }
    }
    if (lineEnd == text.size()) break;
    out.push_back('\n');
    lineStart = lineEnd + 1;
  }
  return out;
}

void LocalizationManager::LocalizeAll() { _localize.Invoke(); }

OnlineUpdateStatus LocalizationManager::UpdateFromOnline(size_t sourceIndex, bool force) {
  if (sourceIndex >= _sources.size()) return OnlineUpdateStatus::NoSource;
  LanguageSource& source = *_sources[sourceIndex];
  const OnlineUpdateSettings& online = source.OnlineUpdate();
  if (!online.enabled || online.url.empty()) return OnlineUpdateStatus::Off;
  if (!_fetcher) return OnlineUpdateStatus::NoFetcher;
  // Checked before the force test, so even a forced call cannot start a second request for the
  // same source.
  if (std::find(_inFlight.begin(), _inFlight.end(), &source) != _inFlight.end()) return OnlineUpdateStatus::InFlight;
  if (!force && source.UpdatedOnline()) return OnlineUpdateStatus::UpToDate;

  // Marked before Fetch because the answer may arrive inside that call; marking afterwards would
  // leave the source in flight for good.
  _inFlight.push_back(&source);
  // The callback holds only a weak reference, so a pending request does not keep _self alive. The
  // raw target is used only after the lock succeeds; sources are heap-allocated and this class
  // never removes one, so its address holds even when _sources grows.
  std::weak_ptr<LocalizationManager*> self = _self;
  LanguageSource* target = &source;
  _fetcher->Fetch({online.url, online.timeoutSeconds}, [self, target](const FetchResult& result) {
    std::shared_ptr<LocalizationManager*> alive = self.lock();
    if (!alive) return;
    (*alive)->ApplyFetched(*target, result);
  });
  return OnlineUpdateStatus::Started;
}

void LocalizationManager::ApplyFetched(LanguageSource& source, const FetchResult& result) {
  // Cleared before the result is examined, so a failed or unreadable answer leaves the source free
  // for another attempt.
  _inFlight.erase(std::remove(_inFlight.begin(), _inFlight.end(), &source), _inFlight.end());
  if (!result.ok) {
    engine::Log::Warning("Localization update failed: " + result.error);
    return;
  }
  std::string error;
  std::optional<std::vector<TermTable>> tables = TermTableReader::ReadDocument(result.body, error);
  if (!tables) {
    engine::Log::Warning("Localization update ignored: " + error);
    return;
  }
  source.ReplaceTables(std::move(*tables));
  // Set only after the tables are in place, so a failed attempt does not block a later unforced
  // one. The event comes last so that listeners looking up texts get the new tables.
  source.SetUpdatedOnline(true);
  LocalizeAll();
}

}  // namespace Kelvash::Localization
