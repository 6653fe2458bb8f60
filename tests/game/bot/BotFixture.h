/*
 * Sets up a small arena without the full game: a test world, the systems a fighter needs, a floor
 * for physics and a matching navigation mesh. The constructor registers the component types before
 * any scene text or prefab is read, then builds the mesh and hooks the ground check into the
 * frame. A test places fighters and boxes, steps the world, and then calls Mind() to give one unit
 * a bot that plans on this mesh.
 */
#pragma once
// Shipped fighters on a flat 20 x 20 floor with physics, animation and a navigation
// mesh over the floor; a level map whose danger the test decides; bot minds made
// from the shipped bot template.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/MathUtils.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/character/CharacterComponents.h"
#include "game/character/CharacterGroundCheckManager.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/bot/BotComponents.h"
#include "game/character/bot/BotMoveAbility.h"
#include "game/level/base/BaseLevelMap.h"
#include "game/level/platform/PieceComponents.h"
#include "tests/support/TestWorld.h"

namespace bot_tests {

using engine::Vec3;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Bot::BotMoveAbility;
namespace ka = Kelvash::Character::Ability;

/// A level map whose danger is whatever the test says.
class TestMap final : public Kelvash::Level::BaseLevelMap {
 public:
  // Left empty, it makes no point dangerous; a test may set or clear it while the bot is walking.
  std::function<bool(Vec3)> dangerous;
  int asked = 0;
  bool IsPointDangerous(Vec3 pos) override {
    // Counted before the predicate is looked at, so questions are counted even while none is set.
    ++asked;
    return dangerous && dangerous(pos);
  }
  // Nothing else of a map is asked by a bot.
  Vec3 GetPositon(Vec3) override { return Vec3(0.0f); }
  bool IsCellExist(Vec3) override { return true; }
  bool IsEmptyPos(Vec3) override { return true; }
  void TurnOffLet(Kelvash::Level::BaseLet&) override {}
  bool IsPlatformActiveAndEmpty(Vec3) override { return true; }
  std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSources() override { return {}; }
  std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSourcesNotNavigate() override { return {}; }
  std::vector<engine::NavMeshBuildSource> GetNavMeshBuildSource(const Kelvash::Level::MapObject*, bool,
                                                                bool) override {
    return {};
  }
  // A coroutine that ends at once.
  engine::Routine WaitDestroyPlatfor() override { co_return; }
};

class BotArena : public ::testing::Test {
 protected:
  static constexpr float kHalf = 10.0f;  // the floor spans -10..10 in x and z

  BotArena() {
    // A fixed seed makes the random draws repeat from run to run, so the statistical checks do not
    // flicker.
    engine::Random::InitState(7);
    // Types have to be in the registry before the floor's text and the prefabs name them.
    engine::RegisterPhysicsComponents(world.Registry());
    physics = std::make_unique<engine::PhysicsWorld>(world.GetEngine(), engine::PhysicsSettings::Load(world.Assets()));
    animation = std::make_unique<engine::AnimationSystem>(world.GetEngine(), world.Assets());
    animation->RegisterComponents(world.Registry());
    engine::RegisterRenderComponents(world.Registry());
    engine::RegisterUiComponents(world.Registry());
    Kelvash::Character::RegisterCharacterComponents(world.Registry());
    Kelvash::Character::Bot::RegisterBotComponents(world.Registry());
    Kelvash::Level::RegisterLevelPieceComponents(world.Registry());
    // The box is 1 high and centred at y = -0.5, so its top, the ground the fighters stand on,
    // lies at y = 0.
    world.LoadSceneText(R"({ "name": "Floor", "objects": [
      { "name": "Floor", "position": [0, -0.5, 0], "layer": "Tile",
        "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] } ] })");
    // The data is added while still empty and filled by the build that follows. Later rebuilds
    // update the same object, so it is not added again.
    navMesh.AddNavMeshData(navData);
    BuildNavMesh({});
    // Fighters walk only while the level's ground check finds ground under them.
    groundCheck.Initialize();
    // The hook captures this fixture, so it has to be removed before the fixture goes away.
    groundHook = world.GetEngine().AddHook(engine::FramePhase::Update, [this] { groundCheck.Tick(); });
  }
  ~BotArena() override {
    // Unhooked first, so that no frame can tick the ground check after it is disposed.
    world.GetEngine().RemoveHook(groundHook);
    groundCheck.Dispose();
  }

  /// Rebuilds the mesh over the floor with `carved` boxes (x, z, size x, size z) cut out.
  void BuildNavMesh(const std::vector<engine::Vec4>& carved) {
    std::vector<engine::NavMeshBuildSource> sources;
    sources.push_back(engine::NavMeshBuildSource::Box(engine::Mat4(1.0f) * Translate(Vec3(0.0f, -0.5f, 0.0f)),
                                                      Vec3(2 * kHalf, 1.0f, 2 * kHalf), 0));
    for (const engine::Vec4& c : carved)
      sources.push_back(engine::NavMeshBuildSource::Box(Translate(Vec3(c.x, 0.5f, c.y)), Vec3(c.z, 1.0f, c.w), 1));
    engine::NavMeshBounds bounds;
    // Wider than the 20 x 20 floor, so the bounds do not clip its edges.
    bounds.size = Vec3(30.0f, 10.0f, 30.0f);
    engine::NavMeshBuildSettings settings;
    // Zero, so that small pieces left between cuts are not dropped for their size.
    settings.minRegionArea = 0.0f;
    // A failed ASSERT leaves just this function; the test is marked as failed, but its caller goes
    // on.
    ASSERT_TRUE(builder.UpdateNavMeshData(navData, settings, sources, bounds));
  }
  static engine::Mat4 Translate(Vec3 p) {
    engine::Mat4 m(1.0f);
    m[3] = engine::Vec4(p, 1.0f);
    return m;
  }

  // The yaw is in degrees; 180 turns a fighter to face the opposite way. The returned reference is
  // to the unit on the prefab's root and is valid while that object exists.
  CharacterUnit& Fighter(Vec3 position, float yaw = 0.0f) {
    engine::GameObject& g = engine::Instantiate(*world.Assets().LoadPrefab("fighter/Fighter"), position,
                                                engine::Rotation::Euler(0.0f, yaw, 0.0f));
    auto* unit = g.GetComponent<CharacterUnit>();
    unit->Pick();
    return *unit;
  }
  /// A breakable box (a unit of its own with 10 health) standing at `position`.
  CharacterUnit& BoxAt(Vec3 position) {
    static const char* kBox = R"({ "name": "Box", "layer": "Obstacle",
      "components": [ {"type": "CharacterUnit"}, {"type": "HealthAbility", "startHealth": 10},
                      {"type": "BoxCollider", "center": [0, 0.5, 0]},
                      {"type": "Box", "FullObject": "Full", "PartObject": "Parts"} ],
      "children": [ {"name": "Full"}, {"name": "Parts"} ] })";
    // The text is parsed on the first call, and later boxes of the same test reuse the prefab.
    if (!boxPrefab) boxPrefab = world.PrefabFromText(kBox, "bot-test-box.json");
    engine::GameObject& g = engine::Instantiate(*boxPrefab, position, engine::Quat(1, 0, 0, 0));
    auto* unit = g.GetComponent<CharacterUnit>();
    unit->Pick();
    return *unit;
  }
  /// A bot mind from the shipped template on `unit`, asking this arena's navigation.
  BotMoveAbility& Mind(CharacterUnit& unit, std::vector<CharacterUnit*> targets) {
    auto* mind = unit.AddAbility<BotMoveAbility>(world.Assets().LoadPrefab("match/BotMoveAbility"));
    EXPECT_NE(mind, nullptr);
    mind->SetNavMesh(&navMesh);
    mind->SetTargets(targets);
    // Planning again here gives the bot a path on the right mesh, and it also means a plan has
    // already been made when Mind() returns.
    mind->TryCreatePath();  // activation planned before it knew this arena's mesh
    return *mind;
  }
  TestMap& Map() {
    engine::GameObject& g = world.Spawn("Map");
    return g.AddComponent<TestMap>();
  }
  // The damage is far above a box's 10 health, and the flag makes it count on a deactivated unit
  // as well. No source is named.
  static void Kill(CharacterUnit& unit) {
    ka::Damage d;
    d.DamageValue = 100000.0f;
    d.DamageInDeactivated = true;
    unit.GetAbility<ka::HealthAbility>()->Damage(d);
  }
  // Horizontal distance, so that differences in height between a unit and the mesh do not matter.
  static float Flat(Vec3 a, Vec3 b) { return engine::Vec::Magnitude(Vec3(a.x - b.x, 0.0f, a.z - b.z)); }

  // Declared first and so destroyed last: physics and animation are built on its engine and must
  // go before it.
  testing_support::TestWorld world;
  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::AnimationSystem> animation;
  engine::NavMesh navMesh;
  engine::NavMeshData navData;
  engine::NavMeshBuilder builder;
  Kelvash::Character::CharacterGroundCheckManager groundCheck;
  int groundHook = 0;
  engine::PrefabPtr boxPrefab;
};

}  // namespace bot_tests
