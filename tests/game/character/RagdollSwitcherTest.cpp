// Switches that toggle on every hit their fighter takes, and keep a group in step.
#include "game/character/ability/SwitcherObjectAbility.h"
#include "tests/game/character/RagdollDashFixture.h"

namespace ragdoll_tests {
namespace {

using ka::SwitcherObjectAbility;

// Gives each test named fighters that carry a switch and a journal that records every on and off
// action in order. A flip that leaves no journal entry is a silent one.
struct Switches : RagdollDashTest {
  struct Side {
    GameObject* root = nullptr;
    ka::HealthAbility* health = nullptr;
    SwitcherObjectAbility* switcher = nullptr;
    GameObject* shown = nullptr;  // switched on by the on action
  };
  std::vector<std::string> journal;

  // Returns the fighter inactive. The test links the groups first and then activates the roots
  // itself.
  Side Make(const std::string& name) {
    Side s;
    s.root = &world.Spawn(name);
    s.root->SetActive(false);
    s.root->AddComponent<Rigidbody>().SetUseGravity(false);
    s.root->AddComponent<CharacterUnit>();
    s.root->AddComponent<PhysicsCharacter>();
    s.health = &s.root->AddComponent<ka::HealthAbility>();
    s.health->SetStartHealth(100.0f);
    s.switcher = &s.root->AddComponent<SwitcherObjectAbility>();
    s.shown = &GameObject::Create("Lamp", s.root);
    // Starts hidden, so a visible lamp proves that this switch's own on action ran.
    s.shown->SetActive(false);
    s.switcher->onObjects = {s.shown};
    // The name is captured by value because the delegate runs long after the parameter's reference
    // has ended.
    s.switcher->OnAction.Add(engine::Delegate<void()>::FromLambda(s.switcher, "on", [this, name] { journal.push_back(name + " on"); }));
    s.switcher->OffAction.Add(engine::Delegate<void()>::FromLambda(s.switcher, "off", [this, name] { journal.push_back(name + " off"); }));
    return s;
  }
};

// The hit on A turns A on and flips B to on without running B's action. The later hit on B
// therefore turns it off. If the state were not shared, B would still be off and the journal would
// read "B on".
TEST_F(Switches, TwoSwitchesListingEachOtherContinueFromTheGroupsCommonState) {
  Side a = Make("A");
  Side b = Make("B");
  // Linked only after both exist, since each list needs a pointer to the other switch.
  a.switcher->swithersGroup = {b.switcher};
  b.switcher->swithersGroup = {a.switcher};
  a.root->SetActive(true);
  b.root->SetActive(true);
  world.Step();

  ASSERT_TRUE(a.health->Damage(HitFrom(nullptr, 1.0f)));
  EXPECT_TRUE(a.switcher->IsOn());
  EXPECT_TRUE(a.shown->ActiveSelf());
  EXPECT_TRUE(b.switcher->IsOn()) << "flipped silently";
  EXPECT_FALSE(b.shown->ActiveSelf());

  ASSERT_TRUE(b.health->Damage(HitFrom(nullptr, 1.0f)));
  EXPECT_FALSE(b.switcher->IsOn());
  EXPECT_FALSE(a.switcher->IsOn());
  EXPECT_EQ(journal, (std::vector<std::string>{"A on", "B off"}));
}

TEST_F(Switches, AHeldOffSwitchIgnoresHits) {
  Side a = Make("A");
  a.root->SetActive(true);
  world.Step();
  a.switcher->AddDeactivator(&world.Spawn("Hold"));
  // The damage itself still has to succeed, so the switch stays off because it is held and not
  // because no hit landed.
  ASSERT_TRUE(a.health->Damage(HitFrom(nullptr, 1.0f)));
  EXPECT_FALSE(a.switcher->IsOn());
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace ragdoll_tests
