/*
 * Supplies the localization tests with a small language source, online settings and a fetcher
 * whose answers the test controls. The tables are uneven on purpose, so that fallback, disabled
 * languages, reversed text and unusable formats can all be reached from one source.
 */
#pragma once
// Small term tables and a fake fetch for the localization tests.
#include <memory>
#include <string>
#include <vector>

#include "game/shell/localization/ITextFetcher.h"
#include "game/shell/localization/LanguageSource.h"
#include "game/shell/localization/LocalizationManager.h"

namespace loc_test {

using namespace Kelvash::Localization;

inline TermTable Table(std::string name, std::string code, std::vector<std::pair<std::string, std::string>> terms,
                       bool enabled = true, bool rightToLeft = false) {
  TermTable table(LanguageData{std::move(name), std::move(code), enabled, rightToLeft});
  for (auto& [key, text] : terms) table.Set(key, text);
  return table;
}

/// English (first, the fallback), German, a disabled Klingon and a right-to-left test language.
inline std::unique_ptr<LanguageSource> SmallSource() {
  auto source = std::make_unique<LanguageSource>();
  source->AddTable(Table("English", "en",
                         {{"On", "On"}, {"Off", "Off"}, {"OnlyEnglish", "Only in English"},
                          {"FormatTimeMS", "{0}m{1}s"}, {"FormatTimeHM", "{0}h{1}m"}, {"FormatTimeDH", "{0}d{1}h"}}));
  // The empty OnlyEnglish forces the fallback to English. The time formats differ on purpose: the
  // first pads to two digits, the second uses one value of two, and the third asks for a third
  // value that a two-value call cannot supply.
  source->AddTable(Table("Deutsch", "de",
                         {{"On", "An"}, {"Off", "Aus"}, {"OnlyEnglish", ""},
                          {"FormatTimeMS", "{0:02}:{1:02}"}, {"FormatTimeHM", "{0} Std."}, {"FormatTimeDH", "{2}"}}));
  source->AddTable(Table("Klingon", "tlh", {{"On", "HIja'"}}, /*enabled=*/false));
  source->AddTable(Table("Mirror", "mi", {{"On", "abc 123"}}, true, /*rightToLeft=*/true));
  return source;
}

/// Records each request; the test answers it when it likes.
class FakeFetcher : public ITextFetcher {
 public:
  // Never calls back from here, so the time between a request and its answer can be tested.
  void Fetch(const FetchRequest& request, Callback done) override {
    requests.push_back(request);
    pending.push_back(std::move(done));
  }
  // Answers the oldest open request; there must be one. The callback leaves the list before it
  // runs, so a new fetch started from inside it cannot disturb the removal.
  void Answer(bool ok, std::string body, std::string error = {}) {
    Callback done = std::move(pending.front());
    pending.erase(pending.begin());
    done(FetchResult{ok, std::move(body), std::move(error)});
  }

  // Requests stay listed after their answer, while pending shrinks, so this list counts all
  // fetches ever started.
  std::vector<FetchRequest> requests;
  std::vector<Callback> pending;
};

inline OnlineUpdateSettings OnlineOn() { return OnlineUpdateSettings{true, "https://texts.example/kelvash.json", 4.0}; }

}  // namespace loc_test
