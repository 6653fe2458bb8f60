/*
 * Checks the damage numbers that pop up over a fighter who is hit: when they appear, the text and
 * colour they show, and how they move. Hits go through the victim's health ability, and
 * DamageNumbersAbility puts a DamageNumbers object under the shared DynamicCanvas, where Shown
 * finds it. Rounding is tested apart from this, directly on FormatDamage. The fixture supplies the
 * tween system, the camera and the registered components, which must exist before a fighter is
 * made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/MathUtils.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/character/ability/DamageHealthComponents.h"
#include "game/character/ability/DamageNumbers.h"
#include "game/character/ability/DamageNumbersAbility.h"
#include "game/shell/DynamicCanvas.h"
#include "tests/game/character/HealthTestFighter.h"

using namespace health_tests;
using testing_support::TestWorld;

namespace {

struct RoundingCase {
  float damage;
  const char* shown;
};

class DamageRounding : public ::testing::TestWithParam<RoundingCase> {};

// The tween system is built from the world's engine, so it is declared after the world and is
// destroyed before it.
struct NumbersFixture : ::testing::Test {
  TestWorld world;
  engine::TweenSystem tweens{world.GetEngine()};
  engine::Camera* camera = nullptr;

  NumbersFixture() {
    engine::RegisterUiComponents(world.Registry());
    Kelvash::Character::RegisterDamageHealthComponents(world.Registry());
    camera = &SpawnArenaCamera(world);
  }

  // Position and number template are set in beforeActivation, while the root is still off, so the
  // ability has its template by the time it starts.
  Fighter MakeWithNumbers(const std::string& name, bool player, engine::Vec3 at = engine::Vec3(0.0f)) {
    engine::PrefabPtr number = world.Assets().LoadPrefab("ui/DamageNumber");
    FighterOptions o;
    o.player = player;
    o.beforeActivation = [number, at](engine::GameObject& root) {
      root.GetTransform().SetPosition(at);
      root.AddComponent<DamageNumbersAbility>().SetDamageNumbersTemplate(number);
    };
    return MakeFighter(world, name, o);
  }

  /// The numbers on screen now.
  std::vector<DamageNumbers*> Shown() const {
    std::vector<DamageNumbers*> shown;
    engine::Transform& canvas = DynamicCanvas::Instance()->GetTransform();
    for (size_t i = 0; i < canvas.ChildCount(); ++i) {
      engine::GameObject& child = canvas.GetChild(i)->GetGameObject();
      // Children that are switched off are skipped, so a number that has finished but still hangs
      // under the canvas isn't counted.
      if (auto* n = child.GetComponent<DamageNumbers>(); n && child.ActiveInHierarchy()) shown.push_back(n);
    }
    return shown;
  }
};

struct InvolvementCase {
  const char* name;
  bool attackerIsPlayer;
  bool victimIsPlayer;
  bool environmental;
  size_t numbers;
};

class DamageNumbersShown : public NumbersFixture, public ::testing::WithParamInterface<InvolvementCase> {};

struct ColourCase {
  const char* name;
  float damage;
  const char* shown;
  bool crit;
};

class DamageNumbersColour : public NumbersFixture, public ::testing::WithParamInterface<ColourCase> {};

}  // namespace

// An exact half goes to the even neighbour, so 2.5 shows "2" while 3.5 shows "4", and 0.5 shows
// "0". Ordinary rounding away from zero would give "3" and "1" instead.
TEST_P(DamageRounding, TheNumberIsTheNearestWholeNumberWithHalvesGoingToTheEvenNeighbour) {
  EXPECT_EQ(DamageNumbers::FormatDamage(GetParam().damage), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, DamageRounding,
                         ::testing::Values(RoundingCase{4.0f, "4"}, RoundingCase{4.6f, "5"}, RoundingCase{4.4f, "4"},
                                           RoundingCase{2.5f, "2"}, RoundingCase{3.5f, "4"}, RoundingCase{0.5f, "0"},
                                           RoundingCase{1.5f, "2"}, RoundingCase{0.0f, "0"},
                                           RoundingCase{12.5f, "12"}, RoundingCase{99.51f, "100"}));

TEST_P(DamageNumbersShown, NumbersAppearOnlyForHitsThatInvolveThePlayer) {
  const InvolvementCase& c = GetParam();
  Fighter victim = MakeWithNumbers("Victim", c.victimIsPlayer);
  Fighter attacker = MakeWithNumbers("Attacker", c.attackerIsPlayer, {2.0f, 0.0f, 0.0f});
  // An environmental hit carries no attacker. The damage must be accepted, or a count of zero
  // would say nothing about who was involved.
  ASSERT_TRUE(victim.health->Damage(HitFrom(c.environmental ? nullptr : attacker.unit, 6.0f)));
  EXPECT_EQ(Shown().size(), c.numbers);
  // The static test has to agree with what was shown, given a hit built from the same values.
  EXPECT_EQ(DamageNumbersAbility::InvolvesPlayer(*victim.unit, HitFrom(c.environmental ? nullptr : attacker.unit, 6.0f)),
            c.numbers == 1);
}

// A player as victim isn't enough by itself: the arena case has one and still shows no number,
// because there is no attacker.
INSTANTIATE_TEST_SUITE_P(Hits, DamageNumbersShown,
                         ::testing::Values(InvolvementCase{"PlayerHitsBot", true, false, false, 1},
                                           InvolvementCase{"BotHitsPlayer", false, true, false, 1},
                                           InvolvementCase{"BotHitsBot", false, false, false, 0},
                                           InvolvementCase{"ArenaHurtsPlayer", false, true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamageNumbersColour, HitsAboveFourShowInTheCritColour) {
  const ColourCase& c = GetParam();
  Fighter victim = MakeWithNumbers("Victim", false);
  Fighter player = MakeWithNumbers("Player", true, {2.0f, 0.0f, 0.0f});
  victim.health->Damage(HitFrom(player.unit, c.damage));
  ASSERT_EQ(Shown().size(), 1u);
  DamageNumbers* number = Shown()[0];
  EXPECT_EQ(number->Label()->GetText(), c.shown);
  // The normal colour is opaque white, all four components at 1.
  const engine::Vec4 expected = c.crit ? number->CritColor() : engine::Vec4(1.0f);
  EXPECT_EQ(number->Label()->Color(), expected);
}

INSTANTIATE_TEST_SUITE_P(Hits, DamageNumbersColour,
                         ::testing::Values(ColourCase{"Four", 4.0f, "4", false}, ColourCase{"FourPointSix", 4.6f, "5", true},
                                           ColourCase{"FourPointFour", 4.4f, "4", true},
                                           ColourCase{"One", 1.0f, "1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumbersFixture, AReusedNumberTakesTheNormalColourAndSizeAgain) {
  Fighter victim = MakeWithNumbers("Victim", false);
  Fighter player = MakeWithNumbers("Player", true, {2.0f, 0.0f, 0.0f});
  // A hit of 9 is above four, so the number takes the crit colour and then grows. Either change
  // would show on the second number if it weren't reset.
  victim.health->Damage(HitFrom(player.unit, 9.0f));
  world.StepSeconds(1.2f);
  ASSERT_TRUE(Shown().empty()) << "gone after a second";
  // A hit of 2 is below the crit limit, so white and a scale of 1 are expected from its first
  // moment.
  victim.health->Damage(HitFrom(player.unit, 2.0f));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0]->Label()->Color(), engine::Vec4(1.0f));
  EXPECT_EQ(Shown()[0]->GetTransform().LocalScale(), engine::Vec3(1.0f));
}

TEST_F(NumbersFixture, TheNumberStartsOverTheVictimAndHopsSidewaysWhileItGrows) {
  Fighter victim = MakeWithNumbers("Victim", false, {-1.0f, 0.0f, 1.0f});
  Fighter player = MakeWithNumbers("Player", true, {2.0f, 0.0f, 0.0f});
  victim.health->Damage(HitFrom(player.unit, 3.0f));
  ASSERT_EQ(Shown().size(), 1u);
  DamageNumbers* number = Shown()[0];
  auto* rect = number->GetGameObject().GetComponent<engine::RectTransform>();
  // The number belongs at the victim's world position projected to the screen; half a pixel of
  // error is allowed.
  const engine::Vec3 expected = camera->WorldToScreenPoint(victim.unit->Position());
  EXPECT_NEAR(rect->ScreenPosition().x, expected.x, 0.5f);
  EXPECT_NEAR(rect->ScreenPosition().y, expected.y, 0.5f);
  EXPECT_EQ(number->TargetPos(), victim.unit->Position());

  // Taken before any time passes, so the distance below is measured from where the hop began.
  const engine::Vec2 start = rect->AnchoredPosition();
  world.StepSeconds(0.9f);
  // The hop may go to either side, so only its size is compared.
  const float dx = std::abs(rect->AnchoredPosition().x - start.x);
  // The lower limit is 5% under 75, which is 71.25.
  EXPECT_GE(dx, 75.0f * 0.95f);
  EXPECT_LE(dx, 200.0f);
  // The scale starts at 1. After 0.9 s it must have clearly grown but not yet have reached 2.
  EXPECT_GT(number->GetTransform().LocalScale().x, 1.3f);
  EXPECT_LT(number->GetTransform().LocalScale().x, 2.0f);
}
