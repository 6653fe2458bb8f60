// Through the menu windows as a player goes: buy a wardrobe skin from the skins
// window, a standard offer and the full set from the shop, switch the music off
// and the language to German, quit, start again on the same data folder and
// find all of it again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/progression/player/PlayerManager.h"
#include "game/progression/setting/SettingManager.h"
#include "game/progression/shop/ShopManager.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/shell/LocalizationWrapper.h"
#include "tests/support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using Kelvash::Skins::TypeSkin;

// One run of the game on the menus, headless, on a given data folder.
class GameRun {
 public:
  explicit GameRun(const fs::path& data) : _game(data) {
    _game.LoadScene("MainScene");
    Step(2);
    // The shop waits for the trusted clock, which falls back to the device once the time
    // services have failed: real seconds of network time-outs, not frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Shop().PartSkins().empty() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  void Step(int frames = 1) { _game.Step(frames); }
  template <class T>
  T& Service() {
    return _game.Service<T>();
  }
  Kelvash::Shop::ShopManager& Shop() { return Service<Kelvash::Shop::ShopManager>(); }
  engine::GameObject& At(const std::string& path) {
    engine::GameObject* g = _game.Find(path);
    if (!g) throw std::runtime_error("nothing at " + path);
    return *g;
  }
  /// Clicks a button as the pointer would, then lets a few frames pass.
  void Press(const std::string& path) {
    engine::GameObject& g = At(path);
    ASSERT_TRUE(g.ActiveInHierarchy()) << path;
    g.GetComponent<engine::Button>()->Click();
    Step(3);
  }
  void Press(engine::GameObject& g) {
    ASSERT_TRUE(g.ActiveInHierarchy()) << g.Path();
    g.GetComponent<engine::Button>()->Click();
    Step(3);
  }
  std::string Text(const std::string& path) { return At(path).GetComponent<engine::Text>()->GetText(); }

 private:
  testing_support::HeadlessGame _game;
};

const std::string kSkins = "MenuWindows/Skins/Area/";
const std::string kShop = "MenuWindows/Shop/Body/Content/";
const std::string kConfirm = "MenuWindows/Confirm/Box/";

class WindowsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    data = fs::temp_directory_path() / ("kelvash-e2e-windows-" + std::to_string(::getpid()));
    fs::remove_all(data);
  }
  void TearDown() override {
    Kelvash::LocalizationWrapper::SetCurLanguageCode("en");
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  fs::path data;
};

TEST_F(WindowsEndToEnd, PurchasesAndSettingsMadeThroughTheWindowsAreThereAfterTheGameStartsAgain) {
  std::string wardrobeTail, offer;
  std::vector<std::string> set;
  {
    GameRun run(data);
    ASSERT_FALSE(run.Shop().PartSkins().empty()) << "the shop never opened";
    auto& currency = run.Service<Kelvash::Currency::CurrencyManager>();
    currency.AddSoftMoney(3000);  // as if won in matches
    run.Step();
    EXPECT_EQ(run.Text("MenuWindows/Top/Money/Text"), "3000");

    // The skins window: a tail from the wardrobe.
    run.Press("Canvas/MainMenu/SkinsButton");
    ASSERT_TRUE(run.At("MenuWindows/Skins").ActiveSelf());
    run.Press(kSkins + "Tabs/Row/TabTail");
    engine::GameObject& forSale = run.At(kSkins + "List/Content/GetContent");
    ASSERT_TRUE(forSale.ActiveInHierarchy());
    engine::GameObject& panel = *forSale.Child(0);
    run.Press(panel);
    auto& skins = run.Service<Kelvash::Skins::SkinsManager>();
    for (const auto* s : skins.GetSkins(TypeSkin::Tail))
      if (run.Shop().IsSkinForBuyWardrobe(s->IdSkin) && wardrobeTail.empty()) wardrobeTail = s->IdSkin;
    run.Press(kSkins + "Actions/Buy");
    EXPECT_EQ(run.Text(kConfirm + "Price/Count"), "400");
    run.Press(kConfirm + "Buy");
    EXPECT_EQ(currency.SoftMoney(), 2600);
    EXPECT_FALSE(run.At("MenuWindows/Confirm").ActiveSelf());

    // The shop: the first standard offer and the full set.
    run.Press("MenuWindows/Skins/Back");
    run.Press("Canvas/MainMenu/ShopButton");
    ASSERT_TRUE(run.At("MenuWindows/Shop").ActiveSelf());
    offer = run.Shop().PartSkins()[0];
    set = run.Shop().FullSetSkins()[0].PartSkins;
    run.Press(kShop + "Cards/Part0");
    run.Press(kConfirm + "Buy");
    EXPECT_EQ(currency.SoftMoney(), 2350);
    run.Press(kShop + "Sets/Full0");
    EXPECT_EQ(run.Text(kConfirm + "Price/Count"), "1100");
    run.Press(kConfirm + "Buy");
    EXPECT_EQ(currency.SoftMoney(), 1250);
    EXPECT_TRUE(run.At(kShop + "Sets/Full0/Offer/Sold").ActiveSelf());
    EXPECT_EQ(run.Text("MenuWindows/Top/Money/Text"), "1250");

    // Settings: music off, then German from the list.
    run.Press("Canvas/SettingsButton");
    ASSERT_TRUE(run.At("MenuWindows/Settings").ActiveSelf());
    auto& settings = run.Service<Kelvash::Setting::SettingManager>();
    const bool music = settings.IsMusicOn();
    run.Press("MenuWindows/Settings/Box/Music/Music");
    EXPECT_EQ(settings.IsMusicOn(), !music);
    auto& languages = *run.At("MenuWindows/Settings/Box/Language/Language").GetComponent<engine::Dropdown>();
    const auto codes = Kelvash::LocalizationWrapper::GetLanguageCodes();
    for (size_t i = 0; i < codes.size(); ++i)
      if (codes[i] == "de") languages.SetValue(static_cast<int>(i));
    run.Step(3);
    EXPECT_EQ(run.Text("MenuWindows/Top/Header/Text"), Kelvash::LocalizationWrapper::GetLoc("Window.Settings.Title"));
    EXPECT_EQ(Kelvash::LocalizationWrapper::CurLanguageCode(), "de");
    run.Step(5);  // the save store writes at the end of a frame
  }
  Kelvash::LocalizationWrapper::SetCurLanguageCode("en");

  GameRun again(data);
  auto& skins = again.Service<Kelvash::Skins::SkinsManager>();
  auto& player = again.Service<Kelvash::Player::PlayerManager>();
  EXPECT_EQ(again.Service<Kelvash::Currency::CurrencyManager>().SoftMoney(), 1250);
  EXPECT_EQ(again.Text("MenuWindows/Top/Money/Text"), "1250");
  EXPECT_TRUE(skins.IsSkinOpen(wardrobeTail)) << wardrobeTail;
  EXPECT_TRUE(skins.IsSkinOpen(offer)) << offer;
  for (const std::string& id : set) {
    EXPECT_TRUE(skins.IsSkinOpen(id)) << id;
    EXPECT_TRUE(player.IsSkinActive(id)) << id << " (the set was bought last and is worn)";
  }
  EXPECT_EQ(again.Service<Kelvash::Setting::SettingManager>().LanguageCode(), "de");
  EXPECT_EQ(Kelvash::LocalizationWrapper::CurLanguageCode(), "de");
  // The shop has not been drawn again: the set is still there, sold.
  ASSERT_FALSE(again.Shop().FullSetSkins().empty());
  EXPECT_TRUE(again.Shop().FullSetSkins()[0].IsBuy);
  again.Press("Canvas/MainMenu/ShopButton");
  EXPECT_TRUE(again.At(kShop + "Sets/Full0/Offer/Sold").ActiveSelf());
  again.Press("Canvas/SettingsButton");
  EXPECT_EQ(again.Text("MenuWindows/Settings/Box/Music/Music/Label"),
            Kelvash::LocalizationWrapper::GetLoc(again.Service<Kelvash::Setting::SettingManager>().IsMusicOn() ? "On" : "Off"));
}

}  // namespace
