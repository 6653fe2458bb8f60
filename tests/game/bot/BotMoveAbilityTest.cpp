// The bot's mind on a flat floor: whom it picks, where it goes, when it re-plans and
// when it punches.
#include <algorithm>
#include <map>

#include "engine/core/Delegate.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/bot/BotFixture.h"

namespace bot_tests {
namespace {

TEST_F(BotArena, TargetsAreDrawnEvenlyAndADeadOrSwitchedOffFighterIsNeverATarget) {
  CharacterUnit& bot = Fighter(Vec3(0.0f, 0.0f, -6.0f));
  std::vector<CharacterUnit*> others;
  // Four fighters in a row at x = -6, -2, 2 and 6.
  for (int i = 0; i < 4; ++i) others.push_back(&Fighter(Vec3(-6.0f + 4.0f * static_cast<float>(i), 0.0f, 6.0f)));
  world.Step(2);
  BotMoveAbility& mind = Mind(bot, others);
  ASSERT_EQ(mind.TargetCharacters().size(), 4u);

  // Without boxes the box draws (one in five) fall back on the fighters.
  std::map<CharacterUnit*, int> picks;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    mind.SelectTarget();
    ASSERT_NE(mind.CurTarget(), nullptr);
    ++picks[mind.CurTarget()];
  }
  // Expects 1000 picks for each fighter, give or take 160. The spread of such a count is about 27,
  // so an even draw stays well inside.
  for (CharacterUnit* other : others) EXPECT_NEAR(picks[other], kDraws / 4, kDraws / 25) << other->Name();

  Kill(*others[0]);
  others[1]->GetGameObject().SetActive(false);
  // No frame has run since the kill and the switch-off, so both must leave the list at once.
  EXPECT_EQ(mind.TargetCharacters().size(), 2u);
  for (int i = 0; i < 200; ++i) {
    mind.SelectTarget();
    ASSERT_TRUE(mind.CurTarget() == others[2] || mind.CurTarget() == others[3]);
  }
  // The current target's death draws again at once, among the living only.
  CharacterUnit* before = mind.CurTarget();
  Kill(*before);
  CharacterUnit* survivor = before == others[2] ? others[3] : others[2];
  // Read without calling SelectTarget(), so the death itself has to trigger the new draw.
  EXPECT_EQ(mind.CurTarget(), survivor);
  Kill(*survivor);
  EXPECT_EQ(mind.CurTarget(), nullptr) << "a dead fighter is no target, even when nobody else is left";
}

TEST_F(BotArena, FourDrawsInFivePickAFighterAndTheRestABoxWhileBoxesStand) {
  CharacterUnit& bot = Fighter(Vec3(0.0f, 0.0f, -6.0f));
  CharacterUnit& a = Fighter(Vec3(-4.0f, 0.0f, 6.0f));
  CharacterUnit& b = Fighter(Vec3(4.0f, 0.0f, 6.0f));
  CharacterUnit& boxA = BoxAt(Vec3(-6.0f, 0.0f, 0.0f));
  CharacterUnit& boxB = BoxAt(Vec3(6.0f, 0.0f, 0.0f));
  world.Step(2);
  BotMoveAbility& mind = Mind(bot, {&a, &b});
  ASSERT_EQ(mind.TargetBoxes().size(), 2u) << "the boxes standing at activation";
  constexpr int kDraws = 5000;
  int boxes = 0;
  for (int i = 0; i < kDraws; ++i) {
    mind.SelectTarget();
    if (mind.CurTarget() == &boxA || mind.CurTarget() == &boxB) ++boxes;
  }
  // Expects 1000 box draws out of 5000, give or take 125, where the spread is about 28.
  EXPECT_NEAR(boxes, kDraws / 5, kDraws / 40);
  Kill(boxA);
  Kill(boxB);
  EXPECT_TRUE(mind.TargetBoxes().empty());
  for (int i = 0; i < 300; ++i) {
    mind.SelectTarget();
    ASSERT_TRUE(mind.CurTarget() == &a || mind.CurTarget() == &b) << "box draws fall back on the fighters";
  }
}

TEST_F(BotArena, WithoutAMapTheDestinationIsTheTargetOrAnIntegerStepAroundTheBot) {
  CharacterUnit& bot = Fighter(Vec3(0.5f, 0.0f, 0.5f));
  CharacterUnit& target = Fighter(Vec3(4.0f, 0.0f, 3.0f));
  world.Step(2);
  BotMoveAbility& mind = Mind(bot, {&target});
  // With a living target the range of 10 plays no part: the destination is the target's own
  // position.
  mind.SetRandomDestination(10);
  EXPECT_LT(Flat(mind.Destination(), target.Position()), 0.05f);

  // With nobody left to chase, the destination becomes a random step around the bot.
  Kill(target);
  const Vec3 own = bot.Position();
  std::map<int, int> dx;
  for (int i = 0; i < 600; ++i) {
    mind.SetRandomDestination(3);
    const float ox = mind.Destination().x - own.x;
    const float oz = mind.Destination().z - own.z;
    // The bot stands near 0.5, so whole-number offsets show that the step is measured from the bot
    // and not from the world grid. The 0.05 allows for small shifts from the mesh.
    ASSERT_NEAR(ox, std::round(ox), 0.05f);
    ASSERT_NEAR(oz, std::round(oz), 0.05f);
    ++dx[static_cast<int>(std::round(ox))];
  }
  // The range of 3 excludes its upper end. The map is sorted by key, so its first and last entries
  // are the smallest and largest offsets, and 600 draws are plenty to meet all six.
  EXPECT_EQ(dx.size(), 6u) << "offsets -3..2";
  EXPECT_EQ(dx.begin()->first, -3);
  EXPECT_EQ(dx.rbegin()->first, 2);
}

TEST_F(BotArena, ThePointAskedAgainAfterTheMeshIsRebuiltSnapsToTheNewMesh) {
  CharacterUnit& bot = Fighter(Vec3(0.0f, 0.0f, -4.0f));
  world.Step(2);
  BotMoveAbility& mind = Mind(bot, {});
  const Vec3 point(2.0f, 0.0f, 2.0f);
  mind.SetDestination(point);
  EXPECT_LT(Flat(mind.Destination(), point), 0.05f) << "walkable ground right there";
  // Asking twice before the rebuild matters: if an answer is remembered for the same point, it
  // must not survive the new mesh.
  mind.SetDestination(point);
  EXPECT_LT(Flat(mind.Destination(), point), 0.05f) << "asked again, same answer";

  BuildNavMesh({engine::Vec4(point.x, point.z, 3.0f, 3.0f)});  // the ground there is no longer walkable
  mind.SetDestination(point);
  // The hole is 3 wide around the point, so its nearest edge is 1.5 away, before any margin the
  // mesh keeps from edges.
  EXPECT_GT(Flat(mind.Destination(), point), 1.0f) << "moved to the walkable ground round the hole";
}

TEST_F(BotArena, ATargetStandingInDangerIsKeptAfterTenRetriesAndTheBotStandsStill) {
  TestMap& map = Map();
  CharacterUnit& bot = Fighter(Vec3(0.0f, 0.0f, -4.0f));
  CharacterUnit& target = Fighter(Vec3(0.0f, 0.0f, 5.0f));
  world.Step(2);
  const Vec3 danger = target.Position();
  // The position is captured by value, so the dangerous circle of radius 1.5 stays put even if the
  // target moves.
  map.dangerous = [danger](Vec3 p) { return Flat(p, danger) < 1.5f; };
  BotMoveAbility& mind = Mind(bot, {&target});
  // Mind() has already planned and asked the map, so the count restarts to cover a single plan.
  map.asked = 0;
  mind.TryCreatePath();
  EXPECT_EQ(map.asked, 11) << "the first choice and nine retries checked, the tenth kept unchecked, then the path's end";
  EXPECT_LT(Flat(mind.Destination(), danger), 0.05f);
  EXPECT_TRUE(mind.HasPath());
  EXPECT_TRUE(mind.Path().empty()) << "a path ending in danger is discarded";

  // The bot starts 9 away from the target, well outside the danger, so standing still comes from
  // the discarded path.
  const Vec3 start = bot.Position();
  world.StepSeconds(2.0f);
  EXPECT_LT(Flat(bot.Position(), start), 0.3f);
  // An empty predicate means no danger anywhere, and the bot has to notice this by itself as the
  // frames run.
  map.dangerous = nullptr;
  world.StepSeconds(2.0f);
  EXPECT_GT(Flat(bot.Position(), start), 3.0f) << "once the danger is gone it walks to the target";
}

TEST_F(BotArena, ABotPushedAgainstAWallReplansEverySecondItStaysThere) {
  // A wall the navigation does not know about, between the bot and its target.
  engine::GameObject& wall = world.Spawn("Wall");
  wall.SetLayer(engine::Layers::NameToLayer("Wall"));
  wall.GetTransform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
  // As wide as the floor, so there is no way round, and 0.4 thick, with its faces at z = -0.2 and
  // 0.2. The mesh was built in the fixture's constructor, so the bot keeps planning straight
  // through.
  wall.AddComponent<engine::BoxCollider>().SetSize(Vec3(20.0f, 2.0f, 0.4f));
  CharacterUnit& bot = Fighter(Vec3(0.0f, 0.0f, -3.0f));
  CharacterUnit& target = Fighter(Vec3(0.0f, 0.0f, 4.0f), 180.0f);
  world.Step(2);
  BotMoveAbility& mind = Mind(bot, {&target});

  std::vector<float> replanTimes;
  int last = mind.ReplanCount();
  for (int frame = 0; frame < 300; ++frame) {
    world.Step();
    // The counter is compared after each frame, so the times are exact to one frame.
    if (mind.ReplanCount() != last) {
      last = mind.ReplanCount();
      replanTimes.push_back(engine::Time::TimeSinceStart());
    }
  }
  EXPECT_LT(bot.Position().z, -0.1f) << "the wall held it";
  ASSERT_GE(replanTimes.size(), 3u);
  // Gaps between plans are checked, not the first time, which includes the walk up to the wall.
  // The lower bound shows that a stuck bot does not plan in every frame, the upper one that it
  // keeps trying.
  for (size_t i = 1; i < replanTimes.size(); ++i) {
    const float gap = replanTimes[i] - replanTimes[i - 1];
    EXPECT_GT(gap, 1.0f);
    EXPECT_LT(gap, 1.1f);
  }
}

// Counts the attack presses and releases that reach a unit's input. The delegates hold this
// object's address, so it must not be moved or copied, and must outlive any event the unit can
// still raise.
class Presses {
 public:
  explicit Presses(CharacterUnit& unit) {
    auto* input = unit.GetAbility<ka::BaseInput>();
    input->OnAttackPress.Add(engine::Delegate<void()>::FromLambda(this, "press", [this] { ++press; }));
    input->OnAttackRelease.Add(engine::Delegate<void()>::FromLambda(this, "release", [this] { ++release; }));
  }
  int press = 0;
  int release = 0;
};

TEST_F(BotArena, TheAttackProbePressesAtAFighterInFrontAndIgnoresTriggers) {
  // A trigger on the fighters' own layer right in front of the bot (an item's pick-up
  // volume, a kill zone, a mover's trigger) is not a thing to punch.
  engine::GameObject& trigger = world.Spawn("Trigger");
  trigger.SetLayer(engine::Layers::NameToLayer("Fighter"));
  trigger.GetTransform().SetPosition(Vec3(0.0f, 0.6f, -4.3f));
  auto& box = trigger.AddComponent<engine::BoxCollider>();
  // The trigger spans z = -4.4 to -4.2, so its near face is 0.6 ahead of the bot at z = -5, closer
  // than the 0.85 at which a fighter is punched below.
  box.SetSize(Vec3(1.0f, 1.0f, 0.2f));
  box.SetIsTrigger(true);
  CharacterUnit& bot = Fighter(Vec3(0.0f, 0.0f, -5.0f));
  // 13 away, so the bot has a target to walk to but nobody within reach.
  CharacterUnit& far = Fighter(Vec3(0.0f, 0.0f, 8.0f), 180.0f);
  world.Step(2);
  Presses presses(bot);
  Mind(bot, {&far});
  world.Step(3);
  EXPECT_EQ(presses.press, 0);
  // Releases show that the probe did run, so the missing presses are a decision and not silence.
  EXPECT_GT(presses.release, 0);

  // Stands 0.85 in front of the second bot and faces it. The pair is at x = 3, off the line
  // between the first bot and its target.
  CharacterUnit& near = Fighter(Vec3(3.0f, 0.0f, 0.85f), 180.0f);
  CharacterUnit& puncher = Fighter(Vec3(3.0f, 0.0f, 0.0f));
  world.Step(2);
  Presses close(puncher);
  Mind(puncher, {&near});
  world.Step(3);
  EXPECT_GT(close.press, 0);
}

}  // namespace
}  // namespace bot_tests
