#pragma once
// The localization library: language sources, the current language, lookups
// with a fallback to the first language, right-to-left fixing, and the online
// update of a source. Every change of what texts read (another language, an
// applied update) raises LocalizeEvent once.
//
//   LocalizationManager library([](LocalizationManager& m) { m.AddSource(LoadLanguageSource(dir)); });
//   library.InitializeIfNeeded();
//   library.SetCurrentLanguageCode("de");   // raises LocalizeEvent
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/shell/localization/ITextFetcher.h"
#include "game/shell/localization/LanguageSource.h"

namespace Kelvash::Localization {

enum class OnlineUpdateStatus { Started, Off, NoFetcher, NoSource, InFlight, UpToDate };

class LocalizationManager {
 public:
  using Initializer = std::function<void(LocalizationManager&)>;

  /// `initializer` loads the shipped sources the first time the library is
  /// initialised with none.
  explicit LocalizationManager(Initializer initializer = {});
  ~LocalizationManager();
  LocalizationManager(const LocalizationManager&) = delete;
  LocalizationManager& operator=(const LocalizationManager&) = delete;

  /// Loads sources if there are none, and picks a current language if the
  /// current one is not an enabled language. Raises no event.
  void InitializeIfNeeded();

  void AddSource(std::unique_ptr<LanguageSource> source);
  size_t SourceCount() const { return _sources.size(); }
  LanguageSource& Source(size_t index) { return *_sources.at(index); }

  // --- languages -----------------------------------------------------------
  const std::string& CurrentLanguageCode() const { return _currentCode; }
  /// Makes `code` current if it is an enabled language; true if it is now
  /// current. Re-localizes (one LocalizeEvent) only when the language changed.
  bool SetCurrentLanguageCode(std::string_view code);
  /// Names or codes of the languages of every source in source order, each once.
  std::vector<std::string> LanguageNames(bool onlyEnabled) const;
  std::vector<std::string> LanguageCodes(bool onlyEnabled) const;
  /// Name of the language with exactly this code, or empty.
  std::string LanguageFromCode(std::string_view code) const;
  bool IsLanguageEnabled(std::string_view name) const;

  // --- lookups -------------------------------------------------------------
  /// True when the current language has the term. Otherwise `text` is the
  /// first language's text of the term (empty if no language has it).
  bool TryGetTranslation(std::string_view key, std::string& text, bool fixForRightToLeft = true,
                         bool ignoreRightToLeftNumbers = true) const;
  bool HasTranslation(std::string_view key) const;

  /// Right-to-left texts are stored in reading order; a renderer that draws
  /// left to right needs them reversed. Off, texts are returned as stored.
  bool RightToLeftFixing() const { return _rightToLeftFixing; }
  void SetRightToLeftFixing(bool on) { _rightToLeftFixing = on; }
  /// Reverses each line by code point; with `ignoreNumbers`, runs of digits
  /// keep their own order.
  static std::string FixRightToLeft(std::string_view text, bool ignoreNumbers);

  // --- notifications and updates -------------------------------------------
  engine::Event<>& LocalizeEvent() { return _localize; }
  /// Raises LocalizeEvent.
  void LocalizeAll();

  /// The fetcher used by online updates; null switches them off.
  void SetTextFetcher(ITextFetcher* fetcher) { _fetcher = fetcher; }
  /// Fetches the source's online document. Only a document that reads
  /// completely replaces tables (then one LocalizeEvent); anything else is
  /// logged as a warning and changes nothing. Without `force`, a source already
  /// updated in this run is left alone.
  OnlineUpdateStatus UpdateFromOnline(size_t sourceIndex, bool force);

 private:
  const TermTable* CurrentTable(const LanguageSource& source) const;
  void ApplyFetched(LanguageSource& source, const FetchResult& result);

  Initializer _initializer;
  std::vector<std::unique_ptr<LanguageSource>> _sources;
  std::string _currentCode;
  bool _rightToLeftFixing = true;
  engine::Event<> _localize;
  ITextFetcher* _fetcher = nullptr;
  std::vector<const LanguageSource*> _inFlight;
  // Answers arriving after the library is gone find this expired.
  std::shared_ptr<LocalizationManager*> _self;
};

}  // namespace Kelvash::Localization
