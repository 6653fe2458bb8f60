// Prices and purchases in the shop.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShopRig.h"

namespace Kelvash::Shop::test {
namespace {

// The discount is the fraction taken off the standard price of 100, and expected is the resulting
// whole price.
struct DiscountCase {
  float discount;
  int32_t expected;
};

TEST(ShopPrices, ADiscountedOfferCostsTheDiscountedStandardPriceRoundedDown) {
  // With 0.25 the price is 100 * 0.75 = 75. The float nearest to 0.3 lies slightly above it, so
  // the exact product falls just short of 70, and a plain rounding down of that would give 69.
  // Expecting 70 makes sure that this coin is not lost.
  for (const DiscountCase& c : {DiscountCase{0.25f, 75}, DiscountCase{0.3f, 70}, DiscountCase{0.35f, 65}}) {
    SCOPED_TRACE(c.discount);
    ShopConfig config = TestShopConfig();
    config.DiscountPartSkin = c.discount;
    ShopRig rig(config);
    rig.Start();
    rig.Frame();
    // Without this check an empty list of offers would skip the loop and let the test pass.
    ASSERT_FALSE(rig.Shop.DiscountPartSkins().empty());
    for (const std::string& id : rig.Shop.DiscountPartSkins()) EXPECT_EQ(rig.Shop.GetPriceSoftSkin(id), c.expected);
  }
}

// Covers the price groups in turn: 100 for a standard offer, -1 for a member of a set, which has
// no single price, and 300 for a closed skin that is not on offer. Owned and unknown skins cannot
// be bought from the wardrobe.
TEST(ShopPrices, StandardOffersSetMembersAndOtherSkinsHaveTheirOwnPrices) {
  ShopRig rig;
  rig.Start();
  rig.Frame();
  ASSERT_EQ(rig.Shop.PartSkins().size(), 3u);
  ASSERT_EQ(rig.Shop.FullSetSkins().size(), 2u);
  for (const std::string& id : rig.Shop.PartSkins()) EXPECT_EQ(rig.Shop.GetPriceSoftSkin(id), 100);
  for (const auto& set : rig.Shop.FullSetSkins())
    for (const std::string& id : set.PartSkins) EXPECT_EQ(rig.Shop.GetPriceSoftSkin(id), -1) << id;

  // Whatever their rarity, skins that are not on offer sell from the wardrobe at one price.
  const std::vector<std::string> listed = rig.Listed();
  std::vector<Skins::TypeRaritySkin> rarities;
  for (const Skins::BaseSkinData* skin : rig.Services.skins.GetAllCloseSkin()) {
    // Skins on offer are skipped, because their prices come from the offer and not from the
    // wardrobe.
    if (std::find(listed.begin(), listed.end(), skin->IdSkin) != listed.end()) continue;
    EXPECT_EQ(rig.Shop.GetPriceSoftSkin(skin->IdSkin), 300) << skin->IdSkin;
    EXPECT_TRUE(rig.Shop.IsSkinForBuyWardrobe(skin->IdSkin));
    EXPECT_FALSE(rig.Shop.IsSkinInShop(skin->IdSkin));
    rarities.push_back(skin->RaritySkin);
  }
  // std::unique removes just neighbouring duplicates, so the list must be sorted first for the
  // count of distinct rarities to be right.
  std::sort(rarities.begin(), rarities.end());
  EXPECT_GT(std::unique(rarities.begin(), rarities.end()) - rarities.begin(), 1) << "several rarities were priced";
  EXPECT_FALSE(rig.Shop.IsSkinForBuyWardrobe("DefaultBody")) << "owned";
  EXPECT_FALSE(rig.Shop.IsSkinForBuyWardrobe("NoSuchSkin"));
  EXPECT_EQ(rig.Shop.GetBasePriceSoftSkin(), 100);
  EXPECT_EQ(rig.Shop.GetPriceSoftFullSetSkin(), 500);
}

TEST(ShopPrices, ASetMemberIsNotSoldSinglyAndTheMoneyIsUntouched) {
  ShopRig rig;
  rig.Start();
  rig.Frame();
  // Far more than the prices in this shop, so the refusal below cannot come from a lack of money.
  rig.Give(10000);
  const int updatesBefore = rig.Listener.updates;
  const std::string member = rig.Shop.FullSetSkins().at(0).PartSkins.at(0);
  rig.Shop.BuySkin(member);
  EXPECT_EQ(rig.Services.currency.SoftMoney(), 10000);
  EXPECT_FALSE(rig.Services.skins.IsSkinOpen(member));
  EXPECT_EQ(rig.Listener.updates, updatesBefore);
}

TEST(ShopPrices, ASkinBoughtWithExactlyItsPriceIsOwnedWornAndAnnounced) {
  ShopRig rig;
  rig.Start();
  rig.Frame();
  const std::string id = rig.Shop.DiscountPartSkins().at(0);
  // A discounted skin costs 75 here, so 74 is one short and the extra 1 given later makes the
  // exact price.
  rig.Give(74);
  rig.Shop.BuySkin(id);
  EXPECT_EQ(rig.Services.currency.SoftMoney(), 74) << "one short: nothing happens";
  EXPECT_FALSE(rig.Services.skins.IsSkinOpen(id));

  rig.Give(1);
  const int updatesBefore = rig.Listener.updates;
  // Drops earlier events so that the comparison below sees those of this purchase alone.
  rig.Services.listener.openedSkins.clear();
  rig.Shop.BuySkin(id);
  EXPECT_EQ(rig.Services.currency.SoftMoney(), 0);
  EXPECT_TRUE(rig.Services.skins.IsSkinOpen(id));
  EXPECT_EQ(rig.Services.player.GetSkinId(rig.Services.skins.GetSkinType(id)), id);
  EXPECT_EQ(rig.Services.listener.openedSkins, (std::vector<std::string>{id, id})) << "the catalogue's and the shop's";
  // The shop announces the purchase with a single update, whereas the opened skin is reported
  // twice.
  EXPECT_EQ(rig.Listener.updates, updatesBefore + 1);
  EXPECT_TRUE(rig.Services.save.IsNeedSave());
  EXPECT_TRUE(rig.Shop.IsSkinInShop(id)) << "shown as sold until the next refresh";
}

TEST(ShopPrices, AFullSetBoughtWithExactlyItsPriceIsOwnedAndWornWholeOnce) {
  ShopRig rig;
  rig.Start();
  rig.Frame();
  // Taken as a copy, so its Id and members stay usable whatever the purchase does to the shop's
  // own list. IsBuy must therefore be read from the shop again, as the copy does not change.
  const FullSetSkin set = rig.Shop.FullSetSkins().at(1);
  rig.Give(499);
  rig.Shop.BuyFullSet(set.Id);
  EXPECT_EQ(rig.Services.currency.SoftMoney(), 499);
  EXPECT_FALSE(rig.Shop.GetFullSetSkin(set.Id)->IsBuy);

  rig.Give(1);
  const int updatesBefore = rig.Listener.updates;
  rig.Services.listener.openedSkins.clear();
  rig.Shop.BuyFullSet(set.Id);
  EXPECT_EQ(rig.Services.currency.SoftMoney(), 0);
  std::vector<std::string> expectedEvents;
  for (const std::string& id : set.PartSkins) {
    EXPECT_TRUE(rig.Services.skins.IsSkinOpen(id)) << id;
    EXPECT_EQ(rig.Services.player.GetSkinId(rig.Services.skins.GetSkinType(id)), id);
    // Both events of a skin come before those of the next, so members a and b give a, a, b, b and
    // not a, b, a, b.
    expectedEvents.insert(expectedEvents.end(), {id, id});
  }
  EXPECT_EQ(rig.Services.listener.openedSkins, expectedEvents);
  // One update covers the whole set, however many skins it holds.
  EXPECT_EQ(rig.Listener.updates, updatesBefore + 1);
  EXPECT_TRUE(rig.Shop.GetFullSetSkin(set.Id)->IsBuy);

  // Enough for another set, so the untouched 500 shows that the refusal comes from the set being
  // sold or unknown and not from the balance.
  rig.Give(500);
  rig.Shop.BuyFullSet(set.Id);
  rig.Shop.BuyFullSet("no such set");
  EXPECT_EQ(rig.Services.currency.SoftMoney(), 500) << "a sold or unknown set sells nothing";
  EXPECT_EQ(rig.Listener.updates, updatesBefore + 1);
}

// The lookup takes the first entry for the part and then the first price for the rarity within it.
// A miss at either step returns -1 and logs an error that names the missing part or rarity.
TEST(ShopPrices, ThePriceTableAnswersByPartAndRarityAndNamesWhatIsMissing) {
  engine::LogCapture logs;
  PricesSkin table;
  // Rare is listed twice on purpose: 120 comes first and wins over 999. The second Head entry
  // below is not reached, so its Epic price of 555 stays unused.
  table.SoftPrizes.push_back({Skins::TypeSkin::Head, {{Skins::TypeRaritySkin::Rare, 120}, {Skins::TypeRaritySkin::Rare, 999}}});
  table.SoftPrizes.push_back({Skins::TypeSkin::Head, {{Skins::TypeRaritySkin::Epic, 555}}});
  EXPECT_EQ(table.GetSoftPrize(Skins::TypeSkin::Head, Skins::TypeRaritySkin::Rare), 120);
  EXPECT_EQ(table.GetSoftPrize(Skins::TypeSkin::Head, Skins::TypeRaritySkin::Epic), -1) << "only the part's first entry";
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Soft Prize for TypeRaritySkin(Epic) isn't set"), 1u);
  EXPECT_EQ(table.GetSoftPrize(Skins::TypeSkin::Tail, Skins::TypeRaritySkin::Rare), -1);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Soft Prize for TypeSkin(Tail) isn't set"), 1u);
}

}  // namespace
}  // namespace Kelvash::Shop::test
