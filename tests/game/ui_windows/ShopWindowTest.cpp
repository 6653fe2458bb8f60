// The shop window: rows of fixed panels over the current offers, sold and empty
// looks, discount prices, the confirmation at and below the price, the timer.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/events/SkinShopTimeUpdateEvent.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/ui/windows/shop/ConfirmSkinPanel.h"
#include "game/ui/windows/shop/ShopFullSkinPanel.h"
#include "game/ui/windows/shop/ShopPartSkinPanel.h"
#include "game/ui/windows/shop/ShopWindow.h"
#include "game/ui/windows/skins/CharacterSkinsMenuController.h"
#include "tests/game/ui_windows/WindowsLayout.h"
#include "tests/game/ui_windows/WindowsRig.h"

namespace {

using Kelvash::LocalizationWrapper;
using Kelvash::MainSceneScreen::MainSceneScreenType;
using Kelvash::UI::ConfirmSkinPanel;
using Kelvash::UI::Shop::ShopWindow;
using namespace std::chrono_literals;

// The three looks a shop panel can have, told apart by which of its children are active: Empty
// shows the empty child, while OnSale and Sold show the offer with either its cost or its sold
// mark.
enum class Look { Empty, OnSale, Sold };

class ShopWindowTest : public ::testing::Test {
 protected:
  // The shop is opened in the constructor, so the panels are already filled when a test body
  // starts.
  ShopWindowTest() : rig(windows_test::kLayout) { rig.Open(MainSceneScreenType::Shop); }

  ShopWindow& Window() { return rig.Get<ShopWindow>("Canvas/Shop"); }
  ConfirmSkinPanel& Confirm() { return *Window().ConfirmSkinPanel; }
  bool Shown(const std::string& path) { return rig.scene->Find("Canvas/Shop/" + path)->ActiveSelf(); }
  // Checks the panel's consistency as well as naming its look: Offer and Empty exclude each other,
  // and under an offer exactly one of Cost and Sold is active. A panel in a mixed state fails the
  // test here and still returns a look, so the caller carries on.
  Look LookOf(const std::string& panel) {
    if (!Shown(panel + "/Offer")) {
      EXPECT_TRUE(Shown(panel + "/Empty")) << panel;
      return Look::Empty;
    }
    EXPECT_FALSE(Shown(panel + "/Empty")) << panel;
    EXPECT_NE(Shown(panel + "/Cost"), Shown(panel + "/Sold")) << panel;
    return Shown(panel + "/Sold") ? Look::Sold : Look::OnSale;
  }
  std::string Cost(const std::string& panel) {
    return rig.scene->Find("Canvas/Shop/" + panel + "/Cost/Text")->GetComponent<engine::Text>()->GetText();
  }
  // Clicks the button on the panel itself, the way a player picks an offer.
  void Press(const std::string& panel) { rig.Get<engine::Button>("Canvas/Shop/" + panel).Click(); }

  windows_test::WindowsRig rig;
};

TEST_F(ShopWindowTest, RowsShowTheirOffersInOrderAndTheSparePanelsTheEmptyLook) {
  // Three part offers on five panels leave the last two empty, and one set on two panels leaves
  // Full1 empty. These are assertions because the later checks index by these counts.
  ASSERT_EQ(rig.shop->PartSkins().size(), 3u);
  ASSERT_EQ(rig.shop->FullSetSkins().size(), 1u);
  const Look expected[] = {Look::OnSale, Look::OnSale, Look::OnSale, Look::Empty, Look::Empty};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(LookOf("Part" + std::to_string(i)), expected[i]) << i;
  EXPECT_EQ(Cost("Part0"), "100");
  EXPECT_EQ(LookOf("Full0"), Look::OnSale);
  EXPECT_EQ(Cost("Full0"), "500");
  EXPECT_EQ(LookOf("Full1"), Look::Empty);
  // The set's figure wears every skin of the set.
  auto& figure = rig.Get<Kelvash::Character::CharacterSkinsMenuController>("Canvas/Shop/Full0/Figure");
  for (const std::string& id : rig.shop->FullSetSkins()[0].PartSkins) {
    // Looked up by the skin's part, then compared by object name with the catalogue, so a part
    // still showing its default object would be found out.
    engine::GameObject* shown = figure.ShownObject(rig.skins->GetSkinType(id));
    ASSERT_NE(shown, nullptr) << id;
    EXPECT_EQ(shown->Name(), rig.skins->GetSkinData<Kelvash::Skins::StringSkinData>(id)->NameObj);
  }
}

TEST_F(ShopWindowTest, ADiscountedOfferShowsItsPriceAndThePriceBeforeTheDiscount) {
  // The old price is 100 and the current one 75, so the panel must show both numbers and not the
  // reduction of 25.
  EXPECT_EQ(Cost("Discount0"), "75");
  EXPECT_EQ(rig.scene->Find("Canvas/Shop/Discount0/Old")->GetComponent<engine::Text>()->GetText(), "100");
}

TEST_F(ShopWindowTest, AnOfferAlreadyOwnedShowsSoldAndIgnoresClicksWhileTheOthersOpenTheConfirmation) {
  // Exactly the price of Part0, so the purchase empties the balance and the check for 0 proves the
  // full amount was taken.
  rig.currency->AddSoftMoney(100);
  Press("Part0");
  ASSERT_TRUE(Confirm().IsOpen());
  Confirm().BuyButton->Click();
  // Gives the panels a frame to be redrawn after the purchase before their look is read.
  rig.Step();
  EXPECT_EQ(rig.currency->SoftMoney(), 0);
  EXPECT_EQ(LookOf("Part0"), Look::Sold);
  Press("Part0");
  EXPECT_FALSE(Confirm().IsOpen());
  // The confirmation is closed at this point, and opening it from Part1 shows that clicks still
  // work for offers not yet owned. With a balance of 0 it opens all the same.
  Press("Part1");
  EXPECT_TRUE(Confirm().IsOpen());
  EXPECT_EQ(Confirm().CountText->GetText(), "100");
}

TEST_F(ShopWindowTest, TheConfirmationOffersThePurchaseFromABalanceEqualToThePriceAndNotOneBelow) {
  struct Case {
    int balance;
    const char* desc;
    const char* button;
    bool buyShown;
  };
  // The two balances sit on either side of the price of 100: 100 is enough and 99 is not. Below
  // the price the button's text changes and the button itself is hidden.
  const Case cases[] = {{100, "Window.Confirmation.ConfirmPurchase", "Window.Confirmation.Buy", true},
                        {99, "Window.Confirmation.NeedMoreMoney", "Window.Confirmation.GoShop", false}};
  for (const Case& c : cases) {
    // Spending the whole balance first makes the next line set it exactly. Otherwise the second
    // case would start from the first one's 100 and reach 199.
    rig.currency->TrySpendSoftMoney(rig.currency->SoftMoney());
    rig.currency->AddSoftMoney(c.balance);
    Press("Part2");
    ASSERT_TRUE(Confirm().IsOpen()) << c.balance;
    EXPECT_EQ(Confirm().DescText->GetText(), LocalizationWrapper::GetLoc(c.desc)) << c.balance;
    EXPECT_EQ(Confirm().BuyButtonText->GetText(), LocalizationWrapper::GetLoc(c.button)) << c.balance;
    EXPECT_EQ(Confirm().BuyButton->GetGameObject().ActiveSelf(), c.buyShown) << c.balance;
    // Closing here matters for the next pass, where IsOpen must come from the new click and not
    // from a panel left open.
    Confirm().CancelButtons[0]->Click();
    EXPECT_FALSE(Confirm().IsOpen());
  }
}

TEST_F(ShopWindowTest, ABoughtFullSetShowsSoldWithItsFigureUntilTheNextRefresh) {
  rig.currency->AddSoftMoney(500);
  Press("Full0");
  Confirm().BuyButton->Click();
  rig.Step();
  EXPECT_EQ(rig.currency->SoftMoney(), 0);
  EXPECT_EQ(LookOf("Full0"), Look::Sold);
  // Buying the set also puts on its parts, which is why each one must be active on the player.
  for (const std::string& id : rig.shop->FullSetSkins()[0].PartSkins) EXPECT_TRUE(rig.player->IsSkinActive(id)) << id;
  // The clock jumps 3605 seconds, five more than an hour, which is enough for the offers to be
  // drawn again. The next step then puts a set that is on sale into Full0.
  rig.clock.Now = rig.clock.Now.AddSeconds(3605);
  rig.Step();
  EXPECT_EQ(LookOf("Full0"), Look::OnSale);
}

TEST_F(ShopWindowTest, OpeningTheConfirmationForAnOwnedSkinThatIsNoSetDoesNothing) {
  // DefaultBody is a single skin the player already owns, so there is nothing to buy and the panel
  // must stay closed.
  Confirm().Open("DefaultBody");
  EXPECT_FALSE(Confirm().IsOpen());
}

TEST(ShopTimerText, HoursAndMinutesFromAnHourOnMinutesAndSecondsBelowAndNothingNegative) {
  // Built before the table below, because the expected texts are formatted through the
  // localization terms as the table is filled.
  windows_test::WindowsRig rig(windows_test::kLayout);  // the shipped term tables
  struct Case {
    std::chrono::system_clock::duration left;
    std::string expected;
  };
  // The format changes at one hour: 59min + 59s still reads as minutes and seconds, and 1h + 5min
  // + 30s drops the seconds. Negative times become 0:0, including -500ms, which is less than a
  // whole second. 26h + 3min loses one day of 24 hours and reads as 2 and 3.
  const Case cases[] = {
      {1h + 5min + 30s, LocalizationWrapper::FormatTimeHM(1, 5)},
      {4min + 9s, LocalizationWrapper::FormatTimeMS(4, 9)},
      {59min + 59s, LocalizationWrapper::FormatTimeMS(59, 59)},
      {-500ms, LocalizationWrapper::FormatTimeMS(0, 0)},
      {-90s, LocalizationWrapper::FormatTimeMS(0, 0)},
      {26h + 3min, LocalizationWrapper::FormatTimeHM(2, 3)},  // whole days are not shown
  };
  // The text function is static, so the table is checked without an open window; the event below
  // then tests the path from the bus to the label.
  for (const Case& c : cases) EXPECT_EQ(ShopWindow::TimerTextFor(c.left), c.expected);
  rig.Open(MainSceneScreenType::Shop);
  rig.bus->Send(Kelvash::Shop::SkinShopTimeUpdateEvent(4min + 9s));
  EXPECT_EQ(rig.Get<engine::Text>("Canvas/Shop/Timer").GetText(), LocalizationWrapper::FormatTimeMS(4, 9));
}

}  // namespace
