/*
 * Checks the health bar that floats over a fighter: where it hangs, how it follows the fighter on
 * screen, what its fill and colour show, and when it is taken away. The fixture spawns a camera
 * and adds a bar ability to a fighter while that fighter is still inactive, so the bar is set up
 * as part of the normal activation. Tests then move, hurt or kill the fighter and read the bar
 * back through the ability. The last test uses the shipped health prefab in place of components
 * added in code.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/math/MathUtils.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/character/ability/DamageHealthComponents.h"
#include "game/character/ability/HealthBar.h"
#include "game/character/ability/HealthBarAbility.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/GameEndEvent.h"
#include "game/shell/DynamicCanvas.h"
#include "tests/game/character/HealthTestFighter.h"

using namespace health_tests;
using testing_support::TestWorld;

namespace {

struct BarFixture : ::testing::Test {
  // Outlives the world: the bars unsubscribe from its bus when they are destroyed.
  Kelvash::Core::ServiceScope scope{"Level"};
  TestWorld world;
  engine::Camera* camera = nullptr;
  HealthBarAbility* barAbility = nullptr;
  engine::Transform* anchor = nullptr;

  // The component types are registered before a prefab is loaded, because the bar prefab is built
  // from them.
  BarFixture() {
    engine::RegisterUiComponents(world.Registry());
    Kelvash::Character::RegisterDamageHealthComponents(world.Registry());
    camera = &SpawnArenaCamera(world);
  }

  // Builds a fighter with a bar and leaves its anchor and ability in the fixture's fields. A
  // second call overwrites both, so the helpers below refer to the fighter made last.
  Fighter MakeWithBar(const std::string& name, bool player) {
    engine::PrefabPtr bar = world.Assets().LoadPrefab("ui/HealthBar");
    FighterOptions o;
    o.player = player;
    // Runs while the root is inactive, so the template and the anchor point are in place before
    // the ability is initialized. The prefab pointer is captured by value, which keeps it valid
    // inside the stored function.
    o.beforeActivation = [this, bar](engine::GameObject& root) {
      engine::GameObject& point = engine::GameObject::Create("HpBarPoint", &root);
      point.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
      anchor = &point.GetTransform();
      barAbility = &root.AddComponent<HealthBarAbility>();
      barAbility->SetHpBarTemplate(bar);
      barAbility->SetHpBarPoint(anchor);
    };
    return MakeFighter(world, name, o);
  }

  engine::Vec2 BarScreenPosition() const {
    return barAbility->Bar()->GetGameObject().GetComponent<engine::RectTransform>()->ScreenPosition();
  }
  // Works out the position independently of the bar: the anchor's world position plus the bar's
  // own offset, projected by the camera. It reads the current bar, so it must not be called once
  // the bar is gone.
  engine::Vec2 Expected() const {
    const engine::Vec3 p = camera->WorldToScreenPoint(anchor->Position() + barAbility->Bar()->Offset());
    return {p.x, p.y};
  }
};

}  // namespace

TEST_F(BarFixture, TheBarHangsUnderTheDynamicCanvasAndFollowsTheFighterOnScreen) {
  Fighter f = MakeWithBar("Bot", false);
  ASSERT_NE(barAbility->Bar(), nullptr);
  EXPECT_EQ(barAbility->Bar()->GetGameObject().Parent(), &DynamicCanvas::Instance()->GetGameObject());
  world.Step();
  EXPECT_NEAR(BarScreenPosition().x, Expected().x, 0.5f);
  EXPECT_NEAR(BarScreenPosition().y, Expected().y, 0.5f);
  const engine::Vec2 before = BarScreenPosition();
  f.root->GetTransform().SetPosition({3.0f, 0.0f, 2.0f});
  // The bar is moved during a frame, so its screen position can be compared with the new fighter
  // position after this step and not before.
  world.Step();
  EXPECT_NEAR(BarScreenPosition().x, Expected().x, 0.5f);
  EXPECT_NEAR(BarScreenPosition().y, Expected().y, 0.5f);
  // Comparing with the expected point alone would also pass if neither had moved; the 50 pixel
  // margin proves that the bar travelled.
  EXPECT_GT(BarScreenPosition().x, before.x + 50.0f) << "moved right with the fighter";
}

TEST_F(BarFixture, TheFillShowsTheHealthFraction) {
  Fighter f = MakeWithBar("Bot", false);
  world.Step();
  engine::Image* fill = barAbility->Bar()->ProgressBar();
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  f.health->Damage(HitFrom(nullptr, 35.0f));
  world.Step();
  // 35 points off the default 100 leave 65, a fill of 0.65. The fill is read after a step.
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.65f);
}

// The last field is the index into the bar's team sprites: 1 is the player's look and 0 is
// everyone else's.
struct LookCase {
  const char* name;
  bool player;
  size_t look;
};

class BarLook : public BarFixture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(BarLook, ThePlayersBarHasThePlayerColourAndOthersTheOtherColour) {
  Fighter f = MakeWithBar("Fighter", GetParam().player);
  HealthBar* bar = barAbility->Bar();
  EXPECT_EQ(bar->IsPlayerLook(), GetParam().player);
  EXPECT_EQ(bar->ProgressBar()->Color(), bar->TeamSprites()[GetParam().look].Color);
  // Without this check the colour comparison would prove nothing, since equal colours would match
  // either index.
  EXPECT_NE(bar->TeamSprites()[0].Color, bar->TeamSprites()[1].Color) << "the two looks differ";
}

INSTANTIATE_TEST_SUITE_P(Fighters, BarLook,
                         ::testing::Values(LookCase{"Player", true, 1}, LookCase{"Bot", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fighter starts as a bot and already has a bar, so the look has to change on the existing
// bar. No step is made in between: the switch happens while the ability is being added.
TEST_F(BarFixture, APlayerAbilityAddedLaterSwitchesTheBarToThePlayersLook) {
  Fighter f = MakeWithBar("Fighter", false);
  f.unit->AddAbility<ka::PlayerAbility>();
  EXPECT_TRUE(barAbility->Bar()->IsPlayerLook());
  EXPECT_EQ(barAbility->Bar()->ProgressBar()->Color(), barAbility->Bar()->TeamSprites()[1].Color);
}

TEST_F(BarFixture, DeathReturnsTheBarToThePool) {
  Fighter f = MakeWithBar("Bot", false);
  // The widget is remembered before the kill, because the ability drops its bar on death. It is
  // still readable afterwards, being switched off and not destroyed.
  engine::GameObject* widget = &barAbility->Bar()->GetGameObject();
  f.health->Damage(HitFrom(nullptr, 1000.0f));
  EXPECT_FALSE(barAbility->IsActive());
  EXPECT_EQ(barAbility->Bar(), nullptr);
  EXPECT_FALSE(widget->ActiveInHierarchy());
}

TEST_F(BarFixture, TheEndOfTheMatchTakesTheBarAway) {
  Fighter f = MakeWithBar("Bot", false);
  // The bus is bound in the scope before the ability is injected, so that the ability can find it
  // there and hear the event sent next.
  EventManager& bus = scope.Bind<EventManager>();
  barAbility->Inject(scope);
  bus.Send(Kelvash::Level::GameEndEvent(false, 2));
  EXPECT_FALSE(barAbility->IsActive());
  EXPECT_EQ(barAbility->Bar(), nullptr);
}

TEST_F(BarFixture, TheShippedHealthObjectsGiveAFighterFullHealthOfTwelveHundredAndABarAboveItsHead) {
  engine::PrefabPtr healthObjects = world.Assets().LoadPrefab("fighter/Health");
  FighterOptions o;
  // Turning these three off avoids doubles next to the abilities the prefab adds. It also leaves
  // the matching fighter fields null, so the test asks the unit for its abilities instead.
  o.health = false;  // the shipped objects bring their own
  o.buffs = false;
  o.hitReaction = false;
  CharacterUnit* unit = nullptr;
  o.beforeActivation = [&](engine::GameObject& root) {
    engine::Instantiate(*healthObjects, &root);
    unit = root.GetComponent<CharacterUnit>();
  };
  Fighter f = MakeFighter(world, "Fighter", o);
  auto* health = unit->GetAbility<ka::HealthAbility>();
  ASSERT_NE(health, nullptr);
  EXPECT_FLOAT_EQ(health->StartHealth(), 1200.0f);
  EXPECT_FLOAT_EQ(health->Health(), 1200.0f);
  EXPECT_NE(unit->GetAbility<ka::BuffAbility>(), nullptr);
  EXPECT_NE(unit->GetAbility<GetCollisionHitAbility>(), nullptr);
  auto* bar = unit->GetAbility<HealthBarAbility>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->Bar(), nullptr);
  EXPECT_GT(bar->HpBarPoint()->Position().y, 1.2f) << "above the 1.2 m capsule";
}
