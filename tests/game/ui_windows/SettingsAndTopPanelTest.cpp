// The settings window's switches and language list, and the top panel's title
// and balance, on the shipped term tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/ui/windows/settings/SettingWindow.h"
#include "game/ui/windows/top_panel/TopPanel.h"
#include "tests/game/ui_windows/WindowsLayout.h"
#include "tests/game/ui_windows/WindowsRig.h"

namespace {

using Kelvash::LocalizationWrapper;
using Kelvash::MainSceneScreen::MainSceneScreenType;
using Kelvash::UI::SettingWindow;

// Reads a label by its path in the scene. The component is written engine::Text because this
// helper has the same short name.
std::string Text(windows_test::WindowsRig& rig, const std::string& path) {
  return rig.Get<engine::Text>(path).GetText();
}

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() : rig(windows_test::kLayout) {}
  // The current language is static state shared by the whole process, and a test here switches it
  // to German. Without the reset, later tests would compare against German terms.
  void TearDown() override { LocalizationWrapper::SetCurLanguageCode("en"); }
  SettingWindow& Window() { return rig.Get<SettingWindow>("Canvas/Settings"); }
  windows_test::WindowsRig rig;
};

TEST_F(SettingsTest, TappingMusicTwiceReturnsTheSettingAndItsLabelAndAnnouncesEachTap) {
  rig.Open(MainSceneScreenType::Settings);
  // The starting value is read, not assumed, so the test holds whether music begins on or off.
  const bool first = rig.settings->IsMusicOn();
  const std::string label = Text(rig, "Canvas/Settings/Music/Label");
  EXPECT_EQ(label, LocalizationWrapper::GetLoc(first ? "On" : "Off"));
  Window().MusicButton->Click();
  EXPECT_EQ(rig.settings->IsMusicOn(), !first);
  EXPECT_EQ(Text(rig, "Canvas/Settings/Music/Label"), LocalizationWrapper::GetLoc(first ? "Off" : "On"));
  Window().MusicButton->Click();
  EXPECT_EQ(rig.settings->IsMusicOn(), first);
  EXPECT_EQ(Text(rig, "Canvas/Settings/Music/Label"), label);
  // Starting from on, the record is {false, true}. An announcement sent just for opening the
  // window would add an entry and fail here.
  EXPECT_EQ(rig.heard.music, (std::vector<bool>{!first, first}));
  // The sound switch is its own.
  const bool sound = rig.settings->IsSoundOn();
  Window().SoundButton->Click();
  EXPECT_EQ(rig.settings->IsSoundOn(), !sound);
  // The sound tap must not reach the music setting, which is back at its first value after two
  // taps.
  EXPECT_EQ(rig.settings->IsMusicOn(), first);
}

TEST(SettingsWithoutRecord, BothSwitchesReadOffAndTappingThemChangesNothing) {
  // The last argument is false here, unlike in the fixture's rig, which is why this test builds
  // its own instead of using SettingsTest.
  windows_test::WindowsRig rig(windows_test::kLayout, nullptr, false);
  rig.Open(MainSceneScreenType::Settings);
  auto& window = rig.Get<SettingWindow>("Canvas/Settings");
  // The labels are read before the taps, so the second pass checks what the first taps left
  // behind. The last taps are covered for music by the check after the loop.
  for (int tap = 0; tap < 2; ++tap) {
    EXPECT_EQ(Text(rig, "Canvas/Settings/Music/Label"), LocalizationWrapper::GetLoc("Off"));
    EXPECT_EQ(Text(rig, "Canvas/Settings/Sound/Label"), LocalizationWrapper::GetLoc("Off"));
    window.MusicButton->Click();
    window.SoundButton->Click();
  }
  EXPECT_FALSE(rig.settings->IsMusicOn());
}

TEST_F(SettingsTest, TheLanguageListNamesEveryLanguageAndChoosingOneRelabelsTheOpenWindowAndTheTitle) {
  rig.Open(MainSceneScreenType::Settings);
  auto& dropdown = *Window().LanguageDropdown;
  const auto codes = LocalizationWrapper::GetLanguageCodes();
  ASSERT_EQ(dropdown.Options().size(), codes.size());
  // The index of a code in this list is used as the dropdown's value, so the options have to keep
  // the order of GetLanguageCodes.
  auto en = std::find(codes.begin(), codes.end(), "en") - codes.begin();
  auto de = std::find(codes.begin(), codes.end(), "de") - codes.begin();
  EXPECT_EQ(dropdown.Value(), en);
  EXPECT_EQ(dropdown.Options()[static_cast<size_t>(de)], LocalizationWrapper::GetLanguageFromCode("de"));
  // Kept in English before the switch, to be compared with the texts after it.
  const std::string englishTitle = Text(rig, "Canvas/Top/Header/Text");
  const std::string englishMusic = Text(rig, "Canvas/Settings/Music/Label");

  // Setting the value stands for the player's choice. The setting, the wrapper's language and the
  // texts must follow at once, with the window neither closed nor reopened.
  dropdown.SetValue(static_cast<int>(de));
  EXPECT_EQ(rig.settings->LanguageCode(), "de");
  EXPECT_EQ(LocalizationWrapper::CurLanguageCode(), "de");
  EXPECT_EQ(Text(rig, "Canvas/Top/Header/Text"), LocalizationWrapper::GetLoc("Window.Settings.Title"));
  // GetLoc already answers in German here, so this proves that the title changed and that German
  // does not just fall back to the English term.
  EXPECT_NE(Text(rig, "Canvas/Top/Header/Text"), englishTitle);
  EXPECT_EQ(Text(rig, "Canvas/Settings/Music/Label"),
            LocalizationWrapper::GetLoc(rig.settings->IsMusicOn() ? "On" : "Off"));
  EXPECT_NE(Text(rig, "Canvas/Settings/Music/Label"), englishMusic);
}

TEST_F(SettingsTest, TheTopPanelTitlesEachWindowHidesOnTheMainMenuAndFollowsTheBalance) {
  struct Case {
    MainSceneScreenType type;
    bool shown;
    std::string title;
  };
  // The titles are looked up while the table is built, in the language current at that moment. On
  // the main menu the header is hidden and its text emptied too, so no old title is left behind.
  const Case cases[] = {{MainSceneScreenType::Skins, true, LocalizationWrapper::GetLoc("Window.Skins.Title")},
                        {MainSceneScreenType::Shop, true, LocalizationWrapper::GetLoc("Window.Shop.Title")},
                        {MainSceneScreenType::MainMenu, false, ""}};
  // MainMenu comes last so that the header has been shown with a title before it must hide and
  // clear.
  for (const Case& c : cases) {
    rig.Open(c.type);
    EXPECT_EQ(rig.scene->Find("Canvas/Top/Header")->ActiveSelf(), c.shown) << static_cast<int>(c.type);
    EXPECT_EQ(Text(rig, "Canvas/Top/Header/Text"), c.title) << static_cast<int>(c.type);
  }
  EXPECT_EQ(Text(rig, "Canvas/Top/Money"), "0");
  // The panel is already on screen, so the new balance has to reach it by itself. The number is
  // written without a thousands separator.
  rig.currency->AddSoftMoney(1250);
  EXPECT_EQ(Text(rig, "Canvas/Top/Money"), "1250");
}

}  // namespace
