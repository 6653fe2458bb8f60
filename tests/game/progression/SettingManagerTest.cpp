/*
 * Checks which language the settings end up with at start-up, and which changes request a write or
 * send an event. The tests start the services by hand, read the settings back through their
 * getters, and use IsNeedSave to see whether a write is pending. Where start-up itself has
 * requested a write, a Tick must clear that request before the next check means anything.
 */
#include <gtest/gtest.h>

#include "ProgressionServices.h"

namespace {

using Kelvash::LocalizationWrapper;
using Kelvash::Setting::SettingSaveDate;
using progression_test::CountingStore;
using progression_test::ProgressionServices;

// The record is dumped to a text first and then stored as a string, which gives the nested form
// that the save manager loads. IsSound is false, against its default of true, so a test can tell a
// loaded record from a fresh one.
std::string StoredSettings(const std::string& languageCode) {
  const nlohmann::ordered_json record = {{"IsSound", false}, {"IsMusic", true}, {"LanguageCode", languageCode}};
  const nlohmann::ordered_json envelope = {{"SaveDatas", {{"SettingSaveDate", record.dump(2)}}}};
  return envelope.dump(2);
}

class SettingManagerTest : public ::testing::Test {
 protected:
  /// The store and the settings only, so that a write request can only come from the settings.
  void StartSettings() {
    // The settings come last because they work on the record that the save manager has loaded by
    // then.
    world.bus.Initialize();
    world.save.Initialize();
    world.settings.Initialize();
  }

  // Declared ahead of world, so the languages exist before the services are built and outlast
  // them.
  progression_test::FakeLanguages languages;
  CountingStore store;
  ProgressionServices world{store};
  engine::LogCapture log;
};

TEST_F(SettingManagerTest, FreshInstallHasSoundAndMusicOnAndStoresTheWrappersLanguage) {
  StartSettings();
  EXPECT_TRUE(world.settings.IsSoundOn());
  EXPECT_TRUE(world.settings.IsMusicOn());
  EXPECT_EQ(world.settings.LanguageCode(), "en");
  EXPECT_TRUE(world.save.IsNeedSave());
}

// A stored "de" is kept and needs no write. The codes "tlh" and "xx" and the empty text give way
// to "en", which changes the record and so requests one.
TEST_F(SettingManagerTest, StartUpKeepsAnEnabledStoredLanguageAndReplacesOneThatIsNotOffered) {
  struct Case {
    const char* stored;
    const char* expected;
    bool writes;
  } cases[] = {{"de", "de", false}, {"tlh", "en", true}, {"xx", "en", true}, {"", "en", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The first case leaves "de" as the current language, which would otherwise carry over into
    // the cases after it.
    languages.Library().SetCurrentLanguageCode("en");
    store = CountingStore();
    store.SetString("LocalSaveDatas", StoredSettings(c.stored));
    ProgressionServices again(store);
    again.bus.Initialize();
    again.save.Initialize();
    again.settings.Initialize();
    EXPECT_EQ(again.settings.LanguageCode(), c.expected);
    EXPECT_EQ(LocalizationWrapper::CurLanguageCode(), c.expected);
    EXPECT_EQ(again.save.IsNeedSave(), c.writes);
    // Replacing the language must leave the rest of the loaded record as it was.
    EXPECT_FALSE(again.settings.IsSoundOn());
  }
}

TEST_F(SettingManagerTest, AnEmptyLanguageIsNeverStoredAndAnOfferedOneIsAppliedAtOnce) {
  StartSettings();
  // Clears the write requested at start-up, so that the check below shows the effect of the empty
  // code alone.
  world.save.Tick();
  world.settings.SetLanguageCode("");
  EXPECT_FALSE(world.save.IsNeedSave());
  EXPECT_EQ(world.settings.LanguageCode(), "en");

  world.settings.SetLanguageCode("de");
  EXPECT_EQ(world.settings.LanguageCode(), "de");
  EXPECT_EQ(LocalizationWrapper::CurLanguageCode(), "de");
  EXPECT_TRUE(world.save.IsNeedSave());
}

// Both switches request a write, but the listener's music list gains an entry from the music
// switch alone, holding the new value.
TEST_F(SettingManagerTest, OnlyTheMusicSwitchSendsAnEvent) {
  StartSettings();
  world.save.Tick();
  world.settings.SetIsSoundOn(false);
  EXPECT_FALSE(world.settings.IsSoundOn());
  EXPECT_TRUE(world.listener.music.empty());
  EXPECT_TRUE(world.save.IsNeedSave());
  // Uses up the request made by the sound switch, so that the later check belongs to the music
  // switch.
  world.save.Tick();

  world.settings.SetIsMusicOn(false);
  EXPECT_FALSE(world.settings.IsMusicOn());
  EXPECT_EQ(world.listener.music, std::vector<bool>{false});
  EXPECT_TRUE(world.save.IsNeedSave());
  EXPECT_EQ(world.save.GetSaveData<SettingSaveDate>()->IsMusic, false);
}

}  // namespace
