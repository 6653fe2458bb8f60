// Fighters pick up what their body touches: buffs into their buffs, gloves onto their hands.
#include "game/character/GloveItem.h"
#include "game/character/ItemBuff.h"
#include "tests/game/character/RagdollDashFixture.h"

namespace ragdoll_tests {
namespace {

using Kelvash::Items::GloveItem;
using Kelvash::Items::ItemBuff;

// Most tests fire the body's trigger event themselves through Touch, with the item 5 units away,
// so the outcome does not depend on physics. One test moves the fighter onto an item to cover the
// real contact.
class PickUp : public RagdollDashTest {
 protected:
  Parts Collector() {
    Options o;
    o.pickUp = true;
    o.weapons = {"Glove01", "Glove02", "Glove03"};
    Parts f = Fighter(Vec3(0.0f), o, "Collector");
    // Added once the fighter is built, and shared by all fighters of a test through the one
    // counter.
    f.attack->OnWearWeapon.Add(engine::Delegate<void()>::FromLambda(this, "wear", [this] { ++wears; }));
    return f;
  }
  /// An item lying at `at` with a trigger sphere.
  GameObject& Item(Vec3 at, std::string name) {
    GameObject& g = world.Spawn(std::move(name));
    g.SetLayer(LayerMask::NameToLayer("Item"));
    g.GetTransform().SetPosition(at);
    auto& trigger = g.AddComponent<SphereCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(0.45f);
    // Raised so that the sphere of radius 0.45 reaches from 0.05 to 0.95 above the item's
    // position, at the height of a standing body.
    trigger.SetCenter(Vec3(0.0f, 0.5f, 0.0f));
    return g;
  }
  GloveItem& Glove(const std::string& id, Vec3 at = Vec3(5.0f, 0.0f, 0.0f)) {
    GameObject& g = Item(at, "Glove " + id);
    auto& glove = g.AddComponent<GloveItem>();
    // A single look without objects is enough, since the pick-up is judged by the ID alone.
    glove.Gloves.push_back({id, {}});
    return glove;
  }
  static void Touch(Parts& f, GameObject& item) {
    f.body->TriggerEnterActivate.Invoke(*item.GetComponent<SphereCollider>());
  }

  int wears = 0;
};

TEST_F(PickUp, ABuffItemFeedsTheFightersBuffsAndLeavesTheArena) {
  struct Case {
    ka::TypeBuff type;
    float seconds;
  };
  for (Case c : {Case{ka::TypeBuff::Shield, 8.0f}, Case{ka::TypeBuff::Froze, 2.0f}}) {
    Parts f = Collector();
    GameObject& g = Item(Vec3(5.0f, 0.0f, 0.0f), "Buff");
    auto& item = g.AddComponent<ItemBuff>();
    item.Buff = {c.type, c.seconds};
    Touch(f, g);
    ASSERT_TRUE(f.buffs->HasBuff(c.type));
    // The fighter is new in each round, so the buff just picked up is the one at the front.
    EXPECT_FLOAT_EQ(f.buffs->ActiveBuffs().front().TimeActive, c.seconds);
    EXPECT_FALSE(g.ActiveSelf()) << "placed in the scene, so switched off rather than pooled";
    Destroy(f.root);
    // Fighter and item are both removed, and a step is run, before the next round builds its own
    // at the same places.
    Destroy(&g);
    world.Step();
  }
}

TEST_F(PickUp, AGloveItemChangesTheWeaponEvenToTheOneAlreadyWorn) {
  struct Case {
    const char* id;
  };
  // Glove01 is the weapon a new collector already wears, so the second round covers changing to
  // the same weapon; it must count as one wear just like the first.
  for (Case c : {Case{"Glove02"}, Case{"Glove01"}}) {
    SCOPED_TRACE(c.id);
    wears = 0;
    Parts f = Collector();
    ASSERT_EQ(f.attack->CurWeapon()->ID, "Glove01");
    // Reset after the fighter is built, so that only the touch is counted.
    wears = 0;
    GloveItem& glove = Glove(c.id);
    Touch(f, glove.GetGameObject());
    EXPECT_EQ(f.attack->CurWeapon()->ID, c.id);
    EXPECT_EQ(wears, 1) << "the weapon change runs in full";
    EXPECT_TRUE(f.attack->CurWeapon()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(glove.GetGameObject().ActiveSelf());
    Destroy(f.root);
    Destroy(&glove.GetGameObject());
    world.Step();
  }
}

TEST_F(PickUp, AGloveOfAWeaponNobodyCarriesThrowsBeforeTheItemIsTaken) {
  Parts f = Collector();
  wears = 0;
  GloveItem& glove = Glove("Glove99");
  // The exception passes through the event to the caller. The weapon has to be looked up before
  // the item is switched off, or a failed pick-up would still remove the glove.
  EXPECT_THROW(Touch(f, glove.GetGameObject()), std::invalid_argument);
  EXPECT_TRUE(glove.GetGameObject().ActiveSelf()) << "the item stays on the arena";
  EXPECT_EQ(wears, 0);
}

TEST_F(PickUp, TouchingAnItemWithTheBodyPicksItUp) {
  Parts f = Collector();
  GameObject& g = Item(Vec3(3.0f, 0.0f, 0.0f), "Shield");
  g.AddComponent<ItemBuff>().Buff = {ka::TypeBuff::Shield, 5.0f};
  // A step at a distance of 3 units comes first, to show that the buff is not given before the
  // bodies meet.
  world.Step();
  EXPECT_FALSE(f.buffs->HasBuff(ka::TypeBuff::Shield));
  f.root->GetTransform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
  world.Step(2);
  EXPECT_TRUE(f.buffs->HasBuff(ka::TypeBuff::Shield));
  EXPECT_FALSE(g.ActiveSelf());
}

TEST_F(PickUp, AHeldOffPickUpLeavesItemsAlone) {
  Parts f = Collector();
  f.pickUp->AddDeactivator(&world.Spawn("Hold"));
  GloveItem& glove = Glove("Glove02");
  // The body's event still fires, so it is the held-off pick-up that has to ignore it, leaving
  // both weapon and item as they were.
  Touch(f, glove.GetGameObject());
  EXPECT_EQ(f.attack->CurWeapon()->ID, "Glove01");
  EXPECT_TRUE(glove.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace ragdoll_tests
