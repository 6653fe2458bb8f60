/*
 * Checks the manager that probes the ground under all fighters at once. Each Tick casts one sphere
 * per fighter and hands the result to every ground-checked ability registered for that fighter's
 * transform. The fixture initializes the manager before any fighter exists, and the tests step the
 * world and then call Tick themselves. They cover the shape of the cast, what counts as ground,
 * and how fighters join and leave.
 */
#include "game/character/CharacterGroundCheckManager.h"
#include "tests/game/character/MovementFixture.h"

using namespace character_tests;
using Kelvash::Character::CharacterGroundCheckManager;
using Kelvash::Character::IGroundChecked;

namespace {

// A second ground-probed ability on the same body, as the rig stabilisation is.
class SecondProbe final : public Torvane::UnitFramework::Ability<CharacterUnit>, public IGroundChecked {
  TORVANE_LIFETIME_CLASS(SecondProbe, Torvane::UnitFramework::Ability<CharacterUnit>, IGroundChecked)
 public:
  bool IsGrounded() const override { return _grounded; }
  void SetIsGrounded(bool g) override { _grounded = g; }
  const RaycastHit& SpherecastHitInfo() const override { return _hit; }
  void SetSpherecastHitInfo(const RaycastHit& h) override { _hit = h; }
  // Answers with the unit's body, not with this ability's own child object. That gives it the same
  // transform as the movement ability, so the manager can group the two under one probe.
  engine::Transform* Transform() const override { return &Unit()->PhysicsCharacter()->GetTransform(); }
  engine::CapsuleCollider* CapsuleCollider() const override { return Unit()->PhysicsCharacter()->CapsuleCollider(); }

 private:
  bool _grounded = true;  // starts wrong on purpose: the probe must write it
  RaycastHit _hit;
};

class GroundCheckTest : public MovementTest {
 protected:
  // Initialized before a test makes its fighters, and disposed in the derived destructor, which
  // runs while the base fixture's members are still alive.
  GroundCheckTest() { manager.Initialize(); }
  ~GroundCheckTest() override { manager.Dispose(); }

  /// A fighter standing on the floor with both probed abilities.
  FighterParts Standing(Vec3 at, std::string name = "Fighter") {
    FighterOptions o;
    o.extra = [this](GameObject& root) {
      // One probe is added for each fighter in the order they are made, so probes[0] belongs to
      // the first fighter and back() to the latest.
      probes.push_back(&GameObject::Create("Stabilizer", &root).AddComponent<SecondProbe>());
    };
    return Fighter(at, o, std::move(name));
  }

  CharacterGroundCheckManager manager{nullptr};
  std::vector<SecondProbe*> probes;
};

}  // namespace

TEST_F(GroundCheckTest, BothProbedAbilitiesOfAFighterShareOneProbeAndGetTheSameAnswer) {
  BoxCollider& floor = Floor(0.0f);
  FighterParts a = Standing({0.0f, 0.0f, 0.0f}, "A");
  FighterParts b = Standing({3.0f, 0.0f, 0.0f}, "B");
  world.Step();
  manager.Tick();
  EXPECT_EQ(manager.CharacterCount(), 2u);
  EXPECT_EQ(manager.LastCommands().size(), 2u) << "one command per fighter, not per ability";
  EXPECT_EQ(manager.CountFor(&a.root->GetTransform()), 2u);
  // Pairs each fighter's movement ability with its own second probe. The probe starts out
  // grounded, so the collider check is what proves that a result was written to it.
  for (auto [movement, probe] : {std::pair{a.movement, probes[0]}, std::pair{b.movement, probes[1]}}) {
    EXPECT_TRUE(movement->IsGrounded());
    EXPECT_TRUE(probe->IsGrounded());
    EXPECT_EQ(movement->SpherecastHitInfo().GetCollider(), &floor);
    EXPECT_EQ(probe->SpherecastHitInfo().GetCollider(), &floor);
    // Exact equality is right here, since both abilities receive the result of a single cast.
    EXPECT_EQ(movement->SpherecastHitInfo().Distance(), probe->SpherecastHitInfo().Distance());
  }
}

TEST_F(GroundCheckTest, TheProbeIsASphereOfSixTenthsTheRadiusCastDownSixTenthsTheHeightFromTheCapsuleCentre) {
  GameObject& g = world.Spawn("Tall");
  // Kept off until all components are on, so that they start together with the capsule already
  // sized.
  g.SetActive(false);
  g.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  g.AddComponent<Rigidbody>().SetUseGravity(false);
  auto& capsule = g.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.5f);
  capsule.SetHeight(2.0f);
  capsule.SetCenter({0.0f, 1.0f, 0.0f});
  g.AddComponent<CharacterUnit>();
  g.AddComponent<PhysicsCharacter>();
  g.AddComponent<BaseInput>();
  g.AddComponent<MovementAbility>();
  g.SetActive(true);
  world.Step();
  manager.Tick();
  ASSERT_EQ(manager.LastCommands().size(), 1u);
  const SpherecastCommand& cmd = manager.LastCommands()[0];
  // The root's height of 2 plus the capsule centre's 1 puts the origin at y = 3.
  ExpectNear(cmd.origin, {1.0f, 3.0f, 3.0f});
  // The radius is 0.6 * 0.5 = 0.3, and the distance is 0.6 * 2.0 = 1.2.
  EXPECT_FLOAT_EQ(cmd.radius, 0.3f);
  EXPECT_FLOAT_EQ(cmd.distance, 1.2f);
  ExpectNear(cmd.direction, {0.0f, -1.0f, 0.0f});
  // As an unsigned value, -5 has every bit set except bit 2, so the cast sees all layers but that
  // one.
  EXPECT_EQ(cmd.layerMask, static_cast<uint32_t>(-5));
  EXPECT_EQ(cmd.layerMask & (1u << 2), 0u) << "layer 2 is ignored";
}

// One floor under one fighter. A trigger gives hitRecorded without grounded, so the two
// expectations are kept apart.
struct SurfaceCase {
  const char* name;
  bool trigger;
  const char* layer;
  float top;  // floor height under a fighter standing at 0
  bool grounded;
  bool hitRecorded;
};

TEST_F(GroundCheckTest, OnlyASolidColliderWithinReachCountsAsGroundWhileTriggerHitsAreStillHandedOn) {
  // Capsule 1.2 high: centre at 0.6, the 0.21 sphere reaches down to 0.6 - 0.72 - 0.21 = -0.33.
  const SurfaceCase cases[] = {
      {"solid floor underfoot", false, "Tile", 0.0f, true, true},
      {"trigger volume only", true, "Default", 0.0f, false, true},
      {"floor on the Ignore Raycast layer", false, "Ignore Raycast", 0.0f, false, false},
      {"floor out of reach", false, "Tile", -1.0f, false, false},
  };
  float z = 0.0f;
  for (const SurfaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& tile = world.Spawn(c.name);
    // The box is 1 high and placed by its centre, so half a unit lower puts its upper face at
    // c.top.
    tile.GetTransform().SetPosition({0.0f, c.top - 0.5f, z});
    tile.SetLayer(LayerMask::NameToLayer(c.layer));
    auto& box = tile.AddComponent<BoxCollider>();
    box.SetSize({1.5f, 1.0f, 1.5f});
    box.SetIsTrigger(c.trigger);
    FighterParts f = Standing({0.0f, 0.0f, z}, std::string("Fighter on ") + c.name);
    world.Step();
    manager.Tick();
    EXPECT_EQ(f.movement->IsGrounded(), c.grounded);
    EXPECT_EQ(probes.back()->IsGrounded(), c.grounded);
    // Comparing with this case's own box also rules out a hit on a tile left from an earlier case.
    EXPECT_EQ(f.movement->SpherecastHitInfo().GetCollider() == &box, c.hitRecorded);
    if (!c.hitRecorded) EXPECT_FALSE(f.movement->SpherecastHitInfo().HasHit());
    // Earlier tiles and fighters stay in the world. Five units of spacing keeps the tiles, 1.5
    // wide, clear of the next fighter.
    z += 5.0f;
  }
}

TEST_F(GroundCheckTest, WithNoFightersNothingIsProbed) {
  Floor(0.0f);
  world.Step();
  manager.Tick();
  EXPECT_EQ(manager.CharacterCount(), 0u);
  EXPECT_TRUE(manager.LastCommands().empty());
}

TEST_F(GroundCheckTest, AFighterLeavesTheProbeOnceItsLastProbedAbilityIsDisposed) {
  Floor(0.0f);
  FighterParts f = Standing({0.0f, 0.0f, 0.0f});
  FighterParts other = Standing({3.0f, 0.0f, 0.0f}, "Other");
  world.Step();
  Transform* key = &f.root->GetTransform();
  ASSERT_EQ(manager.CountFor(key), 2u);

  // Only one of the two abilities goes, so the count drops to 1 but the fighter is still probed
  // and there are still two commands.
  f.unit->RemoveAbility(probes[0]);
  world.Step();
  EXPECT_EQ(manager.CountFor(key), 1u);
  manager.Tick();
  EXPECT_EQ(manager.LastCommands().size(), 2u);

  // Destroying the root takes the last ability with it. The fighter's entry must disappear, while
  // the other fighter keeps its probe and its ground.
  engine::Destroy(f.root);
  world.Step();
  EXPECT_EQ(manager.CountFor(key), 0u);
  EXPECT_EQ(manager.CharacterCount(), 1u);
  manager.Tick();
  EXPECT_EQ(manager.LastCommands().size(), 1u);
  EXPECT_TRUE(other.movement->IsGrounded());
}

TEST_F(GroundCheckTest, AManagerMadeAfterTheFightersHearsOfThemAndForgetsThemWhenDisposed) {
  Floor(0.0f);
  FighterParts f = Standing({0.0f, 0.0f, 0.0f});
  world.Step();
  // The fixture's own manager never ticks in this test, so the grounded result below can only come
  // from this one.
  CharacterGroundCheckManager late{nullptr};
  late.Initialize();
  EXPECT_EQ(late.CountFor(&f.root->GetTransform()), 2u);
  late.Tick();
  EXPECT_TRUE(f.movement->IsGrounded());
  late.Dispose();
  EXPECT_EQ(late.CharacterCount(), 0u);
}
