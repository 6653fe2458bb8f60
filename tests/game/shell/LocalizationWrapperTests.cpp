/*
 * Tests the wrapper through which the game reads texts and switches language. Its static calls
 * work on one library set by SetLibrary, while a wrapper object links that library's
 * re-localization event to the game's event bus. Lookups therefore need no wrapper object, but
 * update events flow only after Initialize and while the object lives. The fixture counts those
 * events and captures the log.
 */
#include "game/shell/LocalizationWrapper.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/core/events/LocalizationUpdateEvent.h"
#include "tests/game/shell/LocalizationFixtures.h"

using namespace loc_test;
using engine::LogLevel;
using Kelvash::LocalizationUpdateEvent;
using Kelvash::LocalizationWrapper;

namespace {

// The library pointer is static and shared by all cases, so the destructor clears it; otherwise it
// would still point at a destroyed library when the next case begins. The library is left unloaded
// on purpose, so that first use can be tested.
class LocalizationWrapperTest : public ::testing::Test {
 protected:
  LocalizationWrapperTest() : library([](LocalizationManager& m) { m.AddSource(SmallSource()); }) {
    LocalizationWrapper::SetLibrary(&library);
    bus.Subscribe<LocalizationUpdateEvent>(
        engine::Delegate<void()>::FromLambda(this, "count", [this] { ++updates; }));
  }
  ~LocalizationWrapperTest() override { LocalizationWrapper::SetLibrary(nullptr); }

  engine::LogCapture logs;
  LocalizationManager library;
  EventManager bus;
  int updates = 0;
};

TEST_F(LocalizationWrapperTest, AKeyNoTableHoldsReadsAsThreeDashes) {
  EXPECT_EQ(LocalizationWrapper::GetLoc("Nowhere"), "---");
  EXPECT_FALSE(LocalizationWrapper::IsExistLoc("Nowhere"));
}

TEST_F(LocalizationWrapperTest, ATermMissingInTheCurrentLanguageReadsAsTheFirstLanguagesText) {
  LocalizationWrapper::SetCurLanguageCode("de");
  EXPECT_EQ(LocalizationWrapper::GetLoc("On"), "An");
  // GetLoc shows the English text although IsExistLoc reports false below, since the latter asks
  // about the current language alone.
  EXPECT_EQ(LocalizationWrapper::GetLoc("OnlyEnglish"), "Only in English");
  EXPECT_TRUE(LocalizationWrapper::IsExistLoc("On"));
  EXPECT_FALSE(LocalizationWrapper::IsExistLoc("OnlyEnglish"));
}

TEST_F(LocalizationWrapperTest, TheStaticLookupsInitialiseTheLibraryOnFirstUse) {
  EXPECT_EQ(library.SourceCount(), 0u);
  // This lookup is the first call to need the tables, and it runs the loader; the count of zero
  // above shows that SetLibrary did not.
  EXPECT_EQ(LocalizationWrapper::GetLanguageCodes(), (std::vector<std::string>{"en", "de", "mi"}));
  EXPECT_EQ(LocalizationWrapper::GetLanguages(), (std::vector<std::string>{"English", "Deutsch", "Mirror"}));
  EXPECT_EQ(LocalizationWrapper::CurLanguageCode(), "en");
  // The name of a disabled language can still be looked up, which the error message for a refused
  // switch relies on.
  EXPECT_EQ(LocalizationWrapper::GetLanguageFromCode("tlh"), "Klingon");
  EXPECT_FALSE(LocalizationWrapper::IsLanguageCodeEnabled("tlh"));
  EXPECT_TRUE(LocalizationWrapper::IsLanguageCodeEnabled("de"));
  EXPECT_FALSE(LocalizationWrapper::IsLanguageCodeEnabled("xx"));
}

TEST_F(LocalizationWrapperTest, EachLanguageSwitchSendsExactlyOneUpdateEvent) {
  // Without an initialized wrapper the language would still change, but no event would reach the
  // bus.
  LocalizationWrapper wrapper(bus);
  wrapper.Initialize();
  EXPECT_EQ(updates, 0);
  LocalizationWrapper::SetCurLanguageCode("de");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(LocalizationWrapper::CurLanguageCode(), "de");
  LocalizationWrapper::SetCurLanguageCode("mi");
  EXPECT_EQ(updates, 2);
  LocalizationWrapper::SetCurLanguageCode("mi");
  EXPECT_EQ(updates, 2) << "the current language again re-localizes nothing";
}

TEST_F(LocalizationWrapperTest, ALanguageThatIsNotEnabledIsLoggedAndLeavesTheLanguageAlone) {
  LocalizationWrapper wrapper(bus);
  wrapper.Initialize();
  LocalizationWrapper::SetCurLanguageCode("tlh");
  LocalizationWrapper::SetCurLanguageCode("xx");
  // The message is built from the name found for the code and not from the code itself. For tlh
  // that is Klingon; for xx it is empty, which leaves two spaces in a row.
  EXPECT_EQ(logs.Count(LogLevel::Error, "Language Klingon is support!!!"), 1u);
  EXPECT_EQ(logs.Count(LogLevel::Error, "Language  is support!!!"), 1u) << "an unknown code has no name";
  EXPECT_EQ(LocalizationWrapper::CurLanguageCode(), "en");
  EXPECT_EQ(updates, 0);
}

TEST_F(LocalizationWrapperTest, InitializeStartsTheForcedOnlineUpdateAndAnAppliedUpdateSendsOneEvent) {
  FakeFetcher fetcher;
  library.SetTextFetcher(&fetcher);
  // The source has to exist before its settings can be changed, so the library is loaded here
  // ahead of the wrapper's Initialize.
  library.InitializeIfNeeded();
  library.Source(0).SetOnlineUpdate(OnlineOn());
  // With this mark an unforced update would report that it is up to date and send no request.
  library.Source(0).SetUpdatedOnline(true);  // forced: fetches even so

  LocalizationWrapper wrapper(bus);
  wrapper.Initialize();
  ASSERT_EQ(fetcher.requests.size(), 1u);
  fetcher.Answer(true, R"({"languages": [{"name": "English", "code": "en", "terms": {"On": "Enabled"}}]})");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(LocalizationWrapper::GetLoc("On"), "Enabled");
}

TEST_F(LocalizationWrapperTest, InitializeWithTheOnlineUpdateOffFetchesNothing) {
  FakeFetcher fetcher;
  library.SetTextFetcher(&fetcher);
  LocalizationWrapper wrapper(bus);
  wrapper.Initialize();
  EXPECT_TRUE(fetcher.requests.empty());
  EXPECT_EQ(library.SourceCount(), 1u) << "Initialize loads the library";
  // An update that is switched off is a normal state and must not be logged as an error.
  EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(LocalizationWrapperTest, ALibraryWithoutAnySourceCannotStartTheOnlineUpdate) {
  // Built without a loader, so initializing it adds no source. It is declared before the wrapper
  // and so destroyed after it, which lets the wrapper detach from a library that still exists.
  LocalizationManager empty;
  LocalizationWrapper::SetLibrary(&empty);
  LocalizationWrapper wrapper(bus);
  wrapper.Initialize();
  EXPECT_EQ(logs.Count(LogLevel::Error, "no language source"), 1u);
  EXPECT_EQ(LocalizationWrapper::GetLoc("On"), "---");
}

TEST_F(LocalizationWrapperTest, AWrapperThatIsGoneSendsNothing) {
  {
    LocalizationWrapper wrapper(bus);
    wrapper.Initialize();
  }
  LocalizationWrapper::SetCurLanguageCode("de");
  EXPECT_EQ(updates, 0);
  // The destroyed wrapper must have removed its handler, or the language switch above would have
  // called into a dead object.
  EXPECT_EQ(library.LocalizeEvent().Count(), 0u);
}

TEST_F(LocalizationWrapperTest, TimeFormatsFillTheirTwoPlaceholders) {
  EXPECT_EQ(LocalizationWrapper::FormatTimeMS(3, 7), "3m7s");
  EXPECT_EQ(LocalizationWrapper::FormatTimeHM(2, 5), "2h5m");
  EXPECT_EQ(LocalizationWrapper::FormatTimeDH(1, 23), "1d23h");
  LocalizationWrapper::SetCurLanguageCode("de");
  // The German format pads to two digits, so 3 and 7 become 03 and 07.
  EXPECT_EQ(LocalizationWrapper::FormatTimeMS(3, 7), "03:07");
  EXPECT_EQ(LocalizationWrapper::FormatTimeHM(2, 5), "2 Std.") << "a translation may leave a value out";
}

TEST_F(LocalizationWrapperTest, ATimeFormatThatCannotBeFilledIsShownAsWrittenAndLogged) {
  LocalizationWrapper::SetCurLanguageCode("de");
  // Only values 0 and 1 are supplied, so "{2}" cannot be filled. The raw format is returned
  // instead of an exception reaching the caller, and the log names the key.
  EXPECT_EQ(LocalizationWrapper::FormatTimeDH(1, 2), "{2}");
  EXPECT_EQ(logs.Count(LogLevel::Error, "FormatTimeDH"), 1u);
  LocalizationManager empty;
  LocalizationWrapper::SetLibrary(&empty);
  // With no tables the format itself reads as three dashes, and that is what the caller gets.
  EXPECT_EQ(LocalizationWrapper::FormatTimeMS(1, 2), "---");
}

}  // namespace
