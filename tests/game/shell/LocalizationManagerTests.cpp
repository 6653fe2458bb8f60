/*
 * Tests the localization library directly: lazy loading, lookup with fallback, language switching,
 * right-to-left text and the online update. The fixture loads the small source and counts
 * re-localizations, so a test can check both the text that comes back and how often listeners were
 * told. Online tests add a fake fetcher: UpdateFromOnline queues a request, Answer delivers the
 * reply, and only then may texts change.
 */
#include "game/shell/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/shell/LocalizationFixtures.h"

using namespace loc_test;
using engine::LogLevel;

namespace {

class LocalizationManagerTest : public ::testing::Test {
 protected:
  LocalizationManagerTest() : library([](LocalizationManager& m) { m.AddSource(SmallSource()); }) {
    // The counter is attached before the library loads, so an event sent during initialization
    // would be counted and the tests that expect zero would fail.
    library.LocalizeEvent().Add(engine::Delegate<void()>::FromLambda(this, "count", [this] { ++localized; }));
    library.InitializeIfNeeded();
  }
  // Drops the returned flag, so a fallback text looks the same as a translation here and a missing
  // term reads as empty.
  std::string Text(std::string_view key) {
    std::string text;
    library.TryGetTranslation(key, text);
    return text;
  }

  engine::LogCapture logs;
  LocalizationManager library;
  int localized = 0;
};

TEST_F(LocalizationManagerTest, InitializingLoadsTheSourcesOnceAndPicksTheFirstEnabledLanguage) {
  int loads = 0;
  // The loader runs inside InitializeIfNeeded and not in the constructor, hence no sources before
  // the first call. The second call must not run it again, or the same tables would be added
  // twice.
  LocalizationManager lazy([&](LocalizationManager& m) {
    ++loads;
    m.AddSource(SmallSource());
  });
  EXPECT_EQ(lazy.SourceCount(), 0u);
  lazy.InitializeIfNeeded();
  lazy.InitializeIfNeeded();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(lazy.CurrentLanguageCode(), "en");
  EXPECT_EQ(localized, 0) << "initialising is not a re-localization";
}

TEST_F(LocalizationManagerTest, ATermOfTheCurrentLanguageIsATranslation) {
  ASSERT_TRUE(library.SetCurrentLanguageCode("de"));
  std::string text;
  EXPECT_TRUE(library.TryGetTranslation("On", text));
  EXPECT_EQ(text, "An");
  EXPECT_TRUE(library.HasTranslation("On"));
}

TEST_F(LocalizationManagerTest, ATermMissingOrEmptyInTheCurrentLanguageFallsBackToTheFirstLanguage) {
  ASSERT_TRUE(library.SetCurrentLanguageCode("de"));
  std::string text;
  // The result says whether the current language has the term, not whether a text was found: here
  // it is false while the text is filled from English.
  EXPECT_FALSE(library.TryGetTranslation("OnlyEnglish", text)) << "empty in German";
  EXPECT_EQ(text, "Only in English");
  EXPECT_FALSE(library.HasTranslation("OnlyEnglish"));
  // The text still holds the previous answer at this point, so the lookup has to clear it when no
  // table knows the key.
  EXPECT_FALSE(library.TryGetTranslation("Nowhere", text));
  EXPECT_EQ(text, "");
}

TEST_F(LocalizationManagerTest, SwitchingLanguageReLocalizesOncePerActualChange) {
  EXPECT_TRUE(library.SetCurrentLanguageCode("de"));
  EXPECT_EQ(localized, 1);
  // Choosing the current language again counts as success, though no event is sent.
  EXPECT_TRUE(library.SetCurrentLanguageCode("de"));
  EXPECT_EQ(localized, 1) << "the same language again changes nothing";
  EXPECT_TRUE(library.SetCurrentLanguageCode("en"));
  EXPECT_EQ(localized, 2);
}

TEST_F(LocalizationManagerTest, ADisabledOrUnknownLanguageIsRefused) {
  // The codes stand for a disabled language, an unknown one, an empty code and a wrong case; codes
  // are compared with case.
  for (const char* code : {"tlh", "xx", "", "EN"}) {
    EXPECT_FALSE(library.SetCurrentLanguageCode(code)) << code;
    EXPECT_EQ(library.CurrentLanguageCode(), "en") << code;
  }
  EXPECT_EQ(localized, 0);
}

TEST_F(LocalizationManagerTest, LanguagesAreListedInSourceOrderOnceEach) {
  // The second source repeats English, which must be listed once at its first place, while the new
  // language goes to the end. Passing true leaves out disabled languages, so tlh appears only in
  // the list made with false.
  library.AddSource(std::make_unique<LanguageSource>(std::vector<TermTable>{Table("English", "en", {}),
                                                                            Table("Português", "pt-BR", {})}));
  EXPECT_EQ(library.LanguageCodes(true), (std::vector<std::string>{"en", "de", "mi", "pt-BR"}));
  EXPECT_EQ(library.LanguageNames(true), (std::vector<std::string>{"English", "Deutsch", "Mirror", "Português"}));
  EXPECT_EQ(library.LanguageCodes(false), (std::vector<std::string>{"en", "de", "tlh", "mi", "pt-BR"}));
  EXPECT_EQ(library.LanguageFromCode("pt-BR"), "Português");
  EXPECT_EQ(library.LanguageFromCode("pt"), "") << "codes match exactly";
}

TEST(RightToLeftFixTest, LinesAreReversedByCodePointAndNumbersKeepTheirOrder) {
  struct Case {
    const char* text;
    bool ignoreNumbers;
    const char* expected;
  };
  // With numbers kept, "abc 123" becomes "123 cba": the line is reversed but the digits still read
  // 123. Without that, they turn into 321. Line breaks stay in place and each line is reversed by
  // itself, so "ab" and "cd" do not trade places.
  const Case cases[] = {
      {"abc 123", true, "123 cba"},
      {"abc 123", false, "321 cba"},
      {"\xD7\x90\xD7\x91 12", true, "12 \xD7\x91\xD7\x90"},  // two Hebrew letters stay whole
      {"ab\ncd", true, "ba\ndc"},
      {"", true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocalizationManager::FixRightToLeft(c.text, c.ignoreNumbers), c.expected) << c.text;
}

TEST_F(LocalizationManagerTest, RightToLeftTextsAreFixedOnlyWhileTheSwitchIsOn) {
  ASSERT_TRUE(library.SetCurrentLanguageCode("mi"));
  // Fixing is on by default, as nothing has switched it on here.
  EXPECT_EQ(Text("On"), "123 cba");
  library.SetRightToLeftFixing(false);
  EXPECT_EQ(Text("On"), "abc 123");
}

class OnlineUpdateTest : public LocalizationManagerTest {
 protected:
  OnlineUpdateTest() { library.SetTextFetcher(&fetcher); }
  FakeFetcher fetcher;
};

TEST_F(OnlineUpdateTest, IsOffUntilTheSourceSwitchesItOn) {
  // The fetcher is already set, so Off comes from the source's own settings, even for a forced
  // update.
  EXPECT_EQ(library.UpdateFromOnline(0, true), OnlineUpdateStatus::Off);
  EXPECT_TRUE(fetcher.requests.empty());
  // The library has a single source, so index 3 names none.
  EXPECT_EQ(library.UpdateFromOnline(3, true), OnlineUpdateStatus::NoSource);
  library.Source(0).SetOnlineUpdate(OnlineOn());
  library.SetTextFetcher(nullptr);
  EXPECT_EQ(library.UpdateFromOnline(0, true), OnlineUpdateStatus::NoFetcher);
}

TEST_F(OnlineUpdateTest, ADocumentThatReadsCompletelyReplacesTablesAndReLocalizesOnce) {
  library.Source(0).SetOnlineUpdate(OnlineOn());
  ASSERT_EQ(library.UpdateFromOnline(0, true), OnlineUpdateStatus::Started);
  ASSERT_EQ(fetcher.requests.size(), 1u);
  EXPECT_EQ(fetcher.requests[0].url, "https://texts.example/kelvash.json");
  EXPECT_EQ(fetcher.requests[0].timeoutSeconds, 4.0);
  EXPECT_EQ(Text("On"), "On") << "nothing changes before the answer";

  fetcher.Answer(true, R"({"languages": [
      {"name": "English", "code": "en", "terms": {"On": "Switched on"}},
      {"name": "Français", "code": "fr", "terms": {"On": "Activé"}}]})");
  EXPECT_EQ(localized, 1);
  EXPECT_EQ(Text("On"), "Switched on");
  // English is itself the fallback, so once its new table lacks Off there is nowhere left to look.
  EXPECT_EQ(Text("Off"), "") << "the English table was replaced as a whole";
  EXPECT_EQ(library.LanguageCodes(true), (std::vector<std::string>{"en", "de", "mi", "fr"}));
  ASSERT_TRUE(library.SetCurrentLanguageCode("de"));
  EXPECT_EQ(Text("On"), "An") << "languages the document does not name stay";
}

TEST_F(OnlineUpdateTest, AnAnswerThatDoesNotReadCompletelyChangesNothing) {
  // Several bodies begin with a valid English table that sets On to "Yes" and break later, by a
  // number as text or a repeated code. If tables were applied as they are read, "Yes" would show
  // up; the whole document has to pass first.
  const char* broken[] = {
      "",
      "{\"languages\": [",
      "[]",
      "{\"languages\": []}",
      R"({"languages": [{"name": "English", "code": "en", "terms": {"On": "Yes"}},
                        {"name": "Français", "code": "fr", "terms": {"On": 1}}]})",
      R"({"languages": [{"name": "English", "code": "en", "terms": {"On": "Yes"}},
                        {"name": "Again", "code": "en", "terms": {}}]})",
      R"({"languages": [{"code": "en", "terms": {"On": "Yes"}}]})",
      R"({"languages": [{"name": "English", "code": "en", "enabled": "yes", "terms": {}}]})",
  };
  library.Source(0).SetOnlineUpdate(OnlineOn());
  for (const char* body : broken) {
    // Started on each round also shows that a rejected answer ends the running fetch; otherwise
    // the second round would report InFlight.
    ASSERT_EQ(library.UpdateFromOnline(0, true), OnlineUpdateStatus::Started);
    fetcher.Answer(true, body);
    EXPECT_EQ(Text("On"), "On") << body;
  }
  EXPECT_EQ(localized, 0);
  EXPECT_EQ(logs.Count(LogLevel::Warning, "Localization update ignored"), std::size(broken));
  // All four languages of the small source remain, the disabled one included, and no French was
  // added.
  EXPECT_EQ(library.LanguageCodes(false).size(), 4u);
}

TEST_F(OnlineUpdateTest, AFailedFetchIsLoggedAndChangesNothing) {
  library.Source(0).SetOnlineUpdate(OnlineOn());
  library.UpdateFromOnline(0, true);
  fetcher.Answer(false, "", "timed out");
  EXPECT_EQ(logs.Count(LogLevel::Warning, "Localization update failed: timed out"), 1u);
  EXPECT_EQ(localized, 0);
  // An unforced update is skipped only after a success, so a failed fetch leaves the way open for
  // another try.
  EXPECT_EQ(library.UpdateFromOnline(0, false), OnlineUpdateStatus::Started) << "nothing was applied yet";
}

TEST_F(OnlineUpdateTest, OneFetchRunsAtATimeAndOnlyAForcedOneRepeatsASuccess) {
  library.Source(0).SetOnlineUpdate(OnlineOn());
  EXPECT_EQ(library.UpdateFromOnline(0, true), OnlineUpdateStatus::Started);
  // Forcing does not get past a fetch that is still running.
  EXPECT_EQ(library.UpdateFromOnline(0, true), OnlineUpdateStatus::InFlight);
  fetcher.Answer(true, R"({"languages": [{"name": "English", "code": "en", "terms": {"On": "Yes"}}]})");
  EXPECT_EQ(library.UpdateFromOnline(0, false), OnlineUpdateStatus::UpToDate);
  EXPECT_EQ(library.UpdateFromOnline(0, true), OnlineUpdateStatus::Started);
  // Two requests for four calls: InFlight and UpToDate both return without fetching.
  EXPECT_EQ(fetcher.requests.size(), 2u);
}

TEST(OnlineUpdateLifetimeTest, AnAnswerArrivingAfterTheLibraryIsGoneIsDropped) {
  // Declared outside the block so that it outlives the library and still holds its callback, which
  // must then notice that the library is gone and do nothing.
  FakeFetcher fetcher;
  {
    LocalizationManager library;
    library.AddSource(SmallSource());
    library.Source(0).SetOnlineUpdate(OnlineOn());
    library.SetTextFetcher(&fetcher);
    ASSERT_EQ(library.UpdateFromOnline(0, true), OnlineUpdateStatus::Started);
  }
  EXPECT_NO_THROW(fetcher.Answer(true, R"({"languages": [{"name": "E", "code": "en", "terms": {}}]})"));
}

}  // namespace
