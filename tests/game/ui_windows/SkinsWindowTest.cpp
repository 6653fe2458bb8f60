// The skins window over the shipped catalogue: tabs, the three lists, preview,
// wearing and taking off, copies of the first panel, and purchases.
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/ui/windows/shop/ConfirmSkinPanel.h"
#include "game/ui/windows/skins/SkinPanel.h"
#include "game/ui/windows/skins/SkinsWindow.h"
#include "tests/game/ui_windows/WindowsLayout.h"
#include "tests/game/ui_windows/WindowsRig.h"

namespace {

using Kelvash::LocalizationWrapper;
using Kelvash::MainSceneScreen::MainSceneScreenType;
using Kelvash::Skins::TypeSkin;
using Kelvash::UI::ConfirmSkinPanel;
using Kelvash::UI::Skin::SkinPanel;
using Kelvash::UI::Skin::SkinsWindow;

class SkinsWindowTest : public ::testing::Test {
 protected:
  SkinsWindowTest() : rig(windows_test::kLayout) {}

  SkinsWindow& Window() { return rig.Get<SkinsWindow>("Canvas/Skins"); }
  ConfirmSkinPanel& Confirm() { return *Window().ConfirmSkinPanel; }
  // Asks for activity in the hierarchy, so an active object under a hidden parent counts as not
  // shown.
  bool Shown(const std::string& path) { return rig.scene->Find("Canvas/Skins/" + path)->ActiveInHierarchy(); }
  /// The shown panels of a list, in order.
  std::vector<SkinPanel*> ShownPanels(const std::vector<SkinPanel*>& list) {
    // The lists keep spare panels hidden for later use, so their plain size says nothing about
    // what the player sees.
    std::vector<SkinPanel*> out;
    for (SkinPanel* p : list)
      if (p->GetGameObject().ActiveInHierarchy()) out.push_back(p);
    return out;
  }
  // Gathers the ids of the marked panels across the three lists. The take-off entry has an empty
  // id, so a result of {""} means that entry is marked, while an empty vector means nothing is.
  std::vector<std::string> Marked() {
    std::vector<std::string> ids;
    for (auto* list : {&Window().HeaderSkinPanels, &Window().ShopSkinPanels, &Window().GetSkinPanels})
      for (SkinPanel* p : ShownPanels(*list))
        if (p->UseIcon->ActiveSelf()) ids.push_back(p->SkinId());
    return ids;
  }
  // Finds a shown panel by skin id, or gives nullptr if no list shows it. An empty id finds the
  // take-off entry.
  SkinPanel* PanelOf(const std::string& id) {
    for (auto* list : {&Window().HeaderSkinPanels, &Window().ShopSkinPanels, &Window().GetSkinPanels})
      for (SkinPanel* p : ShownPanels(*list))
        if (p->SkinId() == id) return p;
    return nullptr;
  }
  // The assertion leaves just this helper when the panel is missing: the failure is recorded, and
  // the calling test goes on with its next statement.
  void Click(SkinPanel* panel) {
    ASSERT_NE(panel, nullptr);
    panel->GetButton()->Click();
  }
  /// An unowned skin of the part sold from the wardrobe (not on offer in the shop).
  std::string WardrobeSkin(TypeSkin type) {
    // Takes the first match in catalogue order. The answer depends on what is owned and on offer
    // at the moment of the call, so a test that buys or refreshes keeps the id in a variable.
    for (const auto* s : rig.skins->GetSkins(type))
      if (rig.shop->IsSkinForBuyWardrobe(s->IdSkin)) return s->IdSkin;
    return {};
  }

  windows_test::WindowsRig rig;
};

TEST_F(SkinsWindowTest, OpeningWithNothingToMarkShowsTheBodyTabWithTheWornBodyMarked) {
  rig.Open(MainSceneScreenType::Skins);
  EXPECT_EQ(Window().OpenTab(), TypeSkin::Body);
  EXPECT_EQ(Marked(), std::vector<std::string>{"DefaultBody"});
  EXPECT_EQ(Window().HeaderText->GetText(), LocalizationWrapper::GetLoc("Skin.DefaultBody.Name"));
  EXPECT_EQ(Window().RarityText->GetText(), LocalizationWrapper::GetLoc("Rarity.Common"));
  // The tab's colour sits on the button's target graphic, which is a base type, hence the cast to
  // Image. Index 0 is the Body tab and index 2 the Eye tab.
  auto* bodyTab = dynamic_cast<engine::Image*>(Window().ButtonSkins[0].Button->TargetGraphic());
  auto* eyeTab = dynamic_cast<engine::Image*>(Window().ButtonSkins[2].Button->TargetGraphic());
  EXPECT_EQ(bodyTab->Color(), Window().ActiveButtonColor);
  EXPECT_EQ(eyeTab->Color(), Window().UnactiveButtonColor);
  // The shown skin is already owned and worn, so there is nothing to buy here or in the shop.
  EXPECT_FALSE(Shown("Buy"));
  EXPECT_FALSE(Shown("ToShop"));
}

TEST_F(SkinsWindowTest, APartNotRequiredWithNothingWornListsItsTakeOffEntryFirstAndMarked) {
  // Owned but not worn, so the Head part begins with nothing on it.
  rig.Own("HeadCap");
  rig.Open(MainSceneScreenType::Skins);
  Window().ButtonSkins[3].Button->Click();  // Head
  ASSERT_EQ(Window().OpenTab(), TypeSkin::Head);
  std::vector<SkinPanel*> owned = ShownPanels(Window().HeaderSkinPanels);
  // One owned skin gives two panels, because a part that may stay bare also lists the take-off
  // entry, and that comes first.
  ASSERT_EQ(owned.size(), 2u);
  EXPECT_EQ(owned[0]->SkinId(), "");
  EXPECT_EQ(owned[1]->SkinId(), "HeadCap");
  EXPECT_EQ(Marked(), std::vector<std::string>{""});
  // The take-off entry has no skin behind it, so the header has no name to show.
  EXPECT_EQ(Window().HeaderText->GetText(), "");
}

TEST_F(SkinsWindowTest, AnUnownedSkinIsPreviewedWithEitherTheBuyButtonOrTheShopButtonNeverBoth) {
  rig.Open(MainSceneScreenType::Skins);
  // The part is looked up from the offer and not fixed in the test, because the shop decides which
  // skins it offers.
  std::string inShop = rig.shop->PartSkins().front();
  TypeSkin shopPart = rig.skins->GetSkinType(inShop);
  struct Case {
    TypeSkin part;
    std::string id;
    bool buy, toShop;
  };
  // A skin sold from the wardrobe must bring up the buy button, and one currently on offer must
  // lead to the shop instead.
  const Case cases[] = {{TypeSkin::Body, WardrobeSkin(TypeSkin::Body), true, false}, {shopPart, inShop, false, true}};
  for (const Case& c : cases) {
    // An empty id means no such skin was found, and PanelOf would then take it for the take-off
    // entry.
    ASSERT_FALSE(c.id.empty());
    Window().OpenSkin(c.part, "", false);
    Click(PanelOf(c.id));
    EXPECT_EQ(Shown("Buy"), c.buy) << c.id;
    EXPECT_EQ(Shown("ToShop"), c.toShop) << c.id;
    // The click announces the preview on the bus, which is how the figure learns of it, while the
    // player's worn skins stay as they were.
    EXPECT_EQ(rig.heard.previews.back(), c.id);
    EXPECT_FALSE(rig.player->IsSkinActive(c.id)) << "a preview wears nothing";
    EXPECT_EQ(Window().CurrentSkin(), c.id);
  }
  Window().OpenSkin(TypeSkin::Body, "", true);
  Click(PanelOf(WardrobeSkin(TypeSkin::Body)));
  // The pattern comes from the term table at run time, so fmt needs fmt::runtime to accept it. The
  // wardrobe price of 300 is filled into it.
  EXPECT_EQ(Window().BuySkinText->GetText(),
            fmt::format(fmt::runtime(LocalizationWrapper::GetLoc("Window.Skin.BtnBuySkin")), 300));
  // After two previews of body skins or offers the worn body is still the default one.
  EXPECT_EQ(rig.player->GetSkinId(TypeSkin::Body), "DefaultBody");
}

TEST_F(SkinsWindowTest, ClickingAnOwnedSkinWearsItAndTheTakeOffEntryUndressesOnlyTheClickedEntryIsMarked) {
  rig.Own("HeadCap");
  rig.Own("HeadCrown");
  rig.Open(MainSceneScreenType::Skins);
  Window().OpenSkin(TypeSkin::Head, "", false);
  // Both head skins are owned, so the click wears one at once with no confirmation, and the mark
  // must sit on that one alone.
  Click(PanelOf("HeadCrown"));
  EXPECT_EQ(rig.player->GetSkinId(TypeSkin::Head), "HeadCrown");
  EXPECT_EQ(Marked(), std::vector<std::string>{"HeadCrown"});
  Click(PanelOf(""));
  // Taking off leaves no entry at all for the part, and the mark moves to the take-off entry.
  EXPECT_FALSE(rig.player->ExistsSkinType(TypeSkin::Head));
  EXPECT_EQ(Marked(), std::vector<std::string>{""});
  // A required part has no take-off entry; wearing another body moves the mark.
  rig.Own("BodyCamo");
  // The tab is opened after BodyCamo became owned, so the list is built with it among the owned
  // skins.
  Window().OpenSkin(TypeSkin::Body, "", false);
  EXPECT_EQ(PanelOf(""), nullptr);
  Click(PanelOf("BodyCamo"));
  EXPECT_EQ(rig.player->GetSkinId(TypeSkin::Body), "BodyCamo");
  EXPECT_EQ(Marked(), std::vector<std::string>{"BodyCamo"});
}

TEST_F(SkinsWindowTest, EachListIsShownExactlyWhenItHasEntriesAndTheFourthNever) {
  // Owning all the tails gives one tab with nothing in the shop and nothing to buy, so the hidden
  // state of both lists is sure to be tested.
  for (const auto* s : rig.skins->GetSkins(TypeSkin::Tail)) rig.Own(s->IdSkin);
  rig.Open(MainSceneScreenType::Skins);
  for (const auto& tab : Window().ButtonSkins) {
    tab.Button->Click();
    bool inShop = false, forBuy = false;
    // Works out from the catalogue and the shop what the tab should show. An offer that is already
    // owned does not count for the shop list, since it is listed among the owned skins.
    for (const auto* s : rig.skins->GetSkins(tab.TypeSkin)) {
      inShop |= !rig.skins->IsSkinOpen(s->IdSkin) && rig.shop->IsSkinInShop(s->IdSkin);
      forBuy |= rig.shop->IsSkinForBuyWardrobe(s->IdSkin);
    }
    EXPECT_TRUE(Shown("List/Content/OpenHeader"));
    EXPECT_EQ(Shown("List/Content/ShopHeader"), inShop) << static_cast<int>(tab.TypeSkin);
    EXPECT_EQ(Shown("List/Content/ShopContent"), inShop);
    EXPECT_EQ(Shown("List/Content/GetHeader"), forBuy) << static_cast<int>(tab.TypeSkin);
    EXPECT_FALSE(Shown("List/Content/CloseHeader"));
    EXPECT_FALSE(Shown("List/Content/CloseContent"));
    // Guards the set-up above: if a tail were still for sale, this tab would no longer test the
    // empty lists.
    if (tab.TypeSkin == TypeSkin::Tail) {
      EXPECT_FALSE(inShop || forBuy) << "every tail is owned";
    }
  }
}

TEST_F(SkinsWindowTest, AListGrowsByCopiesOfItsFirstPanelThatLineUpAndALaterShorterListHidesTheRest) {
  for (const auto* s : rig.skins->GetSkins(TypeSkin::Body)) rig.Own(s->IdSkin);
  rig.Open(MainSceneScreenType::Skins);
  auto& owned = Window().HeaderSkinPanels;
  // Six owned bodies need six panels. Body is a required part, so no take-off entry adds to the
  // count.
  ASSERT_EQ(owned.size(), 6u);
  // The copies must be children of the list's content object, or its layout would not place them.
  EXPECT_EQ(rig.scene->Find("Canvas/Skins/List/Content/OpenContent")->ChildCount(), 6u);
  // Most common first, five to a row: cells of 100 with 10 between, at two thirds of a pixel per unit.
  EXPECT_EQ(owned[0]->SkinId(), "DefaultBody");
  EXPECT_EQ(owned[5]->SkinId(), "BodyGold");
  auto rect = [](SkinPanel* p) { return p->GetComponent<engine::RectTransform>()->ScreenRect(); };
  // One step is a cell of 100 plus a gap of 10, so 110 units or about 73.3 pixels. The sixth panel
  // starts the second row, directly beneath the first and lower by the same step. Screen y grows
  // upwards, which is why the first panel has the larger value.
  EXPECT_NEAR(rect(owned[1]).min.x - rect(owned[0]).min.x, 110.0f * 2 / 3, 0.01f);
  EXPECT_NEAR(rect(owned[5]).min.x, rect(owned[0]).min.x, 0.01f);
  EXPECT_NEAR(rect(owned[0]).min.y - rect(owned[5]).min.y, 110.0f * 2 / 3, 0.01f);
  // A function and not a stored value, because the height is measured again after the list has
  // shrunk.
  auto ownedHeight = [&] {
    return rig.scene->Find("Canvas/Skins/List/Content/OpenContent")->GetComponent<engine::RectTransform>()->ScreenRect().Height();
  };
  // Two cells and one gap make 100 + 10 + 100 = 210 units, or 140 pixels.
  EXPECT_NEAR(ownedHeight(), 210.0f * 2 / 3, 0.01f) << "two rows";

  Window().ButtonSkins[2].Button->Click();  // Eye: one owned skin
  EXPECT_EQ(owned.size(), 6u) << "copies stay for later rebuilds";
  // The variable owned refers to the window's own list, so it still sees six panels after the
  // rebuild, five of them hidden.
  EXPECT_EQ(ShownPanels(owned).size(), 1u);
  EXPECT_EQ(ShownPanels(owned)[0]->SkinId(), "DefaultEye");
  EXPECT_NEAR(ownedHeight(), 100.0f * 2 / 3, 0.01f) << "the list shrinks to the one row it shows";
}

TEST_F(SkinsWindowTest, ClickingTheOpenTabDoesNothingButTakingOffAlwaysRebuilds) {
  rig.Own("HeadCap");
  rig.player->SetSkin("HeadCap");
  rig.Open(MainSceneScreenType::Skins);
  Window().ButtonSkins[3].Button->Click();
  // Counted after the tab is open, so previews announced by the opening itself are left out of the
  // comparison.
  size_t previews = rig.heard.previews.size();
  Click(PanelOf(WardrobeSkin(TypeSkin::Head)));
  Window().ButtonSkins[3].Button->Click();
  // A rebuild would have put the choice back on the worn HeadCap, so the previewed skin still
  // being current shows that the click was ignored. The count of one more preview comes from the
  // panel click alone.
  EXPECT_EQ(Window().CurrentSkin(), WardrobeSkin(TypeSkin::Head)) << "the open tab was not rebuilt";
  EXPECT_EQ(rig.heard.previews.size(), previews + 1);
  // Taking off happens on the tab that is already open, so here the list has to be rebuilt even
  // though the tab does not change, or the mark would stay on HeadCap.
  Window().UndressButton->Click();
  EXPECT_FALSE(rig.player->ExistsSkinType(TypeSkin::Head));
  EXPECT_EQ(Marked(), std::vector<std::string>{""});
}

TEST_F(SkinsWindowTest, BuyingFromTheWardrobeChargesThePriceShownAndReopensOnTheBoughtSkin) {
  rig.currency->AddSoftMoney(1000);
  rig.Open(MainSceneScreenType::Skins);
  Window().ButtonSkins[5].Button->Click();  // Tail
  // The id is kept, because once the tail is bought WardrobeSkin would no longer return it.
  std::string tail = WardrobeSkin(TypeSkin::Tail);
  Click(PanelOf(tail));
  Window().BuySkinBtn->Click();
  ASSERT_TRUE(Confirm().IsOpen());
  EXPECT_EQ(Confirm().CountText->GetText(), "300");
  Confirm().BuyButton->Click();
  // Gives the window a frame to reopen on the bought skin before its state is read.
  rig.Step();
  EXPECT_FALSE(Confirm().IsOpen());
  // 1000 less the 300 shown in the confirmation. The bought tail is also worn straight away, so it
  // carries the mark.
  EXPECT_EQ(rig.currency->SoftMoney(), 700);
  EXPECT_TRUE(rig.skins->IsSkinOpen(tail));
  EXPECT_EQ(rig.player->GetSkinId(TypeSkin::Tail), tail);
  EXPECT_EQ(Window().OpenTab(), TypeSkin::Tail);
  EXPECT_EQ(Marked(), std::vector<std::string>{tail});
  EXPECT_EQ(ShownPanels(Window().HeaderSkinPanels)[0]->SkinId(), "") << "the take-off entry still leads";
}

TEST_F(SkinsWindowTest, AShopRefreshClosesAnOpenConfirmationAndAStalePriceIsNeverCharged) {
  rig.currency->AddSoftMoney(1000);
  rig.Open(MainSceneScreenType::Skins);
  // Kept across the refresh below, since a new search after it could find another skin.
  std::string body = WardrobeSkin(TypeSkin::Body);
  Click(PanelOf(body));
  Window().BuySkinBtn->Click();
  ASSERT_TRUE(Confirm().IsOpen());
  // 3605 seconds is just over an hour. The step makes the shop notice, and an open confirmation
  // must close because its price may no longer hold.
  rig.clock.Now = rig.clock.Now.AddSeconds(3605);  // the offers are drawn again
  rig.Step();
  EXPECT_FALSE(Confirm().IsOpen());

  // A price that differs from the one shown is refused, whatever the caller asks.
  Confirm().Open(body);
  // Makes sure the panel really shows this skin's current price before another skin is tried
  // against it.
  ASSERT_EQ(Confirm().ShownPrice(), rig.shop->GetPriceSoftSkin(body));
  std::string offer = rig.shop->PartSkins().front();
  // The two prices have to differ, or a refusal based on the price could not be told from an
  // ordinary purchase.
  ASSERT_NE(rig.shop->GetPriceSoftSkin(offer), Confirm().ShownPrice());
  // Calls the purchase directly with a skin other than the one shown, going past the button. The
  // offer must stay unowned and the balance stay at 1000.
  Confirm().OnBuySkin(offer);
  EXPECT_FALSE(rig.skins->IsSkinOpen(offer));
  EXPECT_EQ(rig.currency->SoftMoney(), 1000);
}

TEST(SkinsWindowContent, AListWithoutAPanelInTheLayoutIsRefusedWhenTheSceneLoads) {
  std::string layout = windows_test::kLayout;
  const std::string list = R"("GetSkinPanels":["Canvas/Skins/List/Content/GetContent/Panel"])";
  size_t at = layout.find(list);
  // The search needs this exact text in the layout. If its wording changes, the test stops here
  // and does not load an unchanged layout.
  ASSERT_NE(at, std::string::npos);
  layout.replace(at, list.size(), R"("GetSkinPanels":[])");
  try {
    // Built inside the try, because loading the scene is what must throw. FAIL is reached if
    // loading succeeds, and it returns from the test without throwing.
    windows_test::WindowsRig rig(layout);
    FAIL() << "loaded";
  } catch (const engine::ContentError& e) {
    // The message has to name the empty field, so that whoever edits the layout can find it.
    EXPECT_NE(std::string(e.what()).find("GetSkinPanels"), std::string::npos) << e.what();
  }
}

}  // namespace
