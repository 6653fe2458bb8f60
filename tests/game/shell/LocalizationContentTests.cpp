/*
 * Checks the localization tables that ship with the game, then feeds the loader broken content
 * from a temporary folder. The shipped-content tests load the whole source and look across its
 * tables, with English as the yardstick. The broken-content tests write small JSON files, load
 * them through LoadError and look in the message for the place at fault.
 */
#include "game/shell/localization/LocalizationContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <fmt/format.h>

#include "engine/assets/ContentError.h"

using namespace Kelvash::Localization;

namespace {

TEST(LocalizationContentTest, TheShippedTablesHoldEnglishFirstAndFiveMoreLanguages) {
  std::unique_ptr<LanguageSource> source = LoadLanguageSource(KELVASH_TEST_CONTENT_DIR);
  std::vector<std::string> codes;
  // Codes are gathered in table order and compared as a list, so a moved language fails just as a
  // missing one does. English has to stay in front because the first language is the fallback for
  // missing terms.
  for (const TermTable& t : source->Tables()) {
    codes.push_back(t.Language().Code);
    EXPECT_FALSE(t.Language().Name.empty()) << t.Language().Code;
    EXPECT_TRUE(t.Language().Enabled) << t.Language().Code;
    EXPECT_FALSE(t.Language().RightToLeft) << t.Language().Code;
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "ru", "de", "fr", "es", "pt"}));
  EXPECT_FALSE(source->OnlineUpdate().enabled) << "the online update is off by default";
}

TEST(LocalizationContentTest, EveryLanguageTranslatesEveryEnglishTerm) {
  std::unique_ptr<LanguageSource> source = LoadLanguageSource(KELVASH_TEST_CONTENT_DIR);
  const TermTable& english = source->Tables().front();
  // The check runs from the English keys outwards, so a term that exists only in another language
  // goes unnoticed.
  for (const TermTable& t : source->Tables())
    for (const auto& [key, text] : english.Terms()) {
      const std::string* found = t.Find(key);
      EXPECT_TRUE(found && !found->empty()) << t.Language().Code << " lacks " << key;
    }
}

TEST(LocalizationContentTest, EveryTimeFormatFillsBothOfItsValues) {
  std::unique_ptr<LanguageSource> source = LoadLanguageSource(KELVASH_TEST_CONTENT_DIR);
  for (const TermTable& t : source->Tables())
    for (const char* key : {"FormatTimeDH", "FormatTimeHM", "FormatTimeMS"}) {
      const std::string* format = t.Find(key);
      ASSERT_NE(format, nullptr) << t.Language().Code << " " << key;
      // The format is known only at run time, hence fmt::runtime; a malformed one throws and fails
      // the test. Both values have two digits and share none, so padding cannot hide them:
      // "{0:02}:{1:02}" gives "47:38", and a dropped value is sure to be missed.
      std::string text = fmt::format(fmt::runtime(*format), 47, 38);
      EXPECT_NE(text.find("47"), std::string::npos) << t.Language().Code << " " << key;
      EXPECT_NE(text.find("38"), std::string::npos) << t.Language().Code << " " << key;
    }
}

class BrokenContentTest : public ::testing::Test {
 protected:
  BrokenContentTest() {
    // Naming the folder after the running test keeps cases apart when they run side by side.
    dir = std::filesystem::temp_directory_path() /
          ("kelvash-loc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir / "localization");
  }
  ~BrokenContentTest() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes with the statement, so the text is on disk before the loader
    // opens the file.
    std::ofstream(dir / "localization" / name) << text;
  }
  // Turns the outcome into text for searching. A load that wrongly succeeds gives "no error",
  // which holds none of the expected paths; an exception of another type passes through and fails
  // the test.
  std::string LoadError() {
    try {
      LoadLanguageSource(dir.string());
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "no error";
  }
  std::filesystem::path dir;
};

TEST_F(BrokenContentTest, ATableWhoseCodeDisagreesWithItsFileNameIsAContentError) {
  Write("Localization.json", R"({"languages": ["en"]})");
  Write("en.json", R"({"name": "English", "code": "de", "terms": {}})");
  const std::string error = LoadError();
  EXPECT_NE(error.find("en.json"), std::string::npos) << error;
  EXPECT_NE(error.find("/code"), std::string::npos) << error;
}

TEST_F(BrokenContentTest, ACodeThatIsNotPlainIsRefusedBeforeAnyFileIsRead) {
  // No table file is written, so an error that points at the list entry shows that the code was
  // refused before its file was looked for.
  Write("Localization.json", R"({"languages": ["../secret"]})");
  const std::string error = LoadError();
  EXPECT_NE(error.find("/languages/0"), std::string::npos) << error;
}

TEST_F(BrokenContentTest, ASwitchedOnOnlineUpdateNeedsAnAddress) {
  Write("Localization.json", R"({"languages": ["en"], "onlineUpdate": {"enabled": true}})");
  // The table itself is valid, which leaves the missing address as the one thing to complain
  // about.
  Write("en.json", R"({"name": "English", "code": "en", "terms": {}})");
  const std::string error = LoadError();
  EXPECT_NE(error.find("/onlineUpdate/url"), std::string::npos) << error;
}

}  // namespace
