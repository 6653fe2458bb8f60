/*
 * Sets up the engine systems and game services that a match needs, and builds small levels as JSON
 * text for the tests to play. The constructor registers the component types and binds the
 * services, after which LoadLevel can turn its text into a scene and keep the level controller.
 * PlayUntilStart, Hurt and Kill then drive the match, while Totals and Currency read its result.
 * LoadLevel has to come before the calls that use the controller. The services live in the project
 * scope and so outlast a level, whereas the totals belong to the scene.
 */
#include "tests/game/match/MatchFixture.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/character/CharacterComponents.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/bot/BotComponents.h"
#include "game/core/di/SceneContext.h"
#include "game/core/events/GameStartEvent.h"
#include "game/level/match/LevelTotalsManager.h"
#include "game/level/match/MatchComponents.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/progression/player/PlayerManager.h"
#include "game/progression/currency/CurrencySaveData.h"
#include "game/progression/player/PlayerSaveData.h"
#include "game/progression/save/SaveDataRegistry.h"
#include "game/progression/save/SaveManager.h"
#include "game/progression/skins/SkinsConfig.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/progression/skins/SkinsSaveData.h"

namespace match_tests {

namespace {
// The records of the services a match touches.
Kelvash::Save::SaveDataRegistry MatchSaveDatas() {
  Kelvash::Save::SaveDataRegistry registry;
  // The skins, player and currency services bound in the constructor share one save manager, and
  // these are the records it is given for them.
  registry.AddProgress<Kelvash::Skins::SkinsSaveData>()
      .AddProgress<Kelvash::Player::PlayerSaveData>()
      .AddProgress<Kelvash::Currency::CurrencySaveData>();
  return registry;
}
}  // namespace

MatchTest::MatchTest() {
  // Component types have to be registered before a level is loaded, because the level text names
  // them by type.
  engine::RegisterPhysicsComponents(world.Registry());
  _physics = std::make_unique<engine::PhysicsWorld>(world.GetEngine(), engine::PhysicsSettings::Load(world.Assets()));
  _animation = std::make_unique<engine::AnimationSystem>(world.GetEngine(), world.Assets());
  _animation->RegisterComponents(world.Registry());
  _tweens = std::make_unique<engine::TweenSystem>(world.GetEngine());
  engine::RegisterRenderComponents(world.Registry());
  engine::RegisterUiComponents(world.Registry());
  Kelvash::Character::RegisterCharacterComponents(world.Registry());
  Kelvash::Character::Bot::RegisterBotComponents(world.Registry());
  Kelvash::Level::RegisterMatchComponents(world.Registry());

  _skinsConfig = std::make_unique<Kelvash::Skins::SkinsConfig>(Kelvash::Skins::SkinsConfig::FromContent(world.Assets()));
  // The totals tests work out their sums from these values, so a change here changes the payouts
  // they expect.
  settings.LevelTotalsConfig.CountSoftPlaces = {100, 50, 20};
  settings.LevelTotalsConfig.CountSoftKill = 10;
  settings.LevelTotalsConfig.CountSoftWeapon = 5;

  _project = std::make_unique<Kelvash::Core::ProjectContext>(world.GetEngine());
  Kelvash::Core::ServiceScope& scope = _project->Scope();
  // The events and the save manager are bound first because the services after them take them as
  // arguments. For the same reason the skins come before the player service.
  auto& events = scope.Bind<EventManager>();
  auto& save = scope.Bind<Kelvash::Save::SaveManager>(_store, MatchSaveDatas());
  scope.Bind<Kelvash::Currency::CurrencyManager>(events, save);
  auto& skins = scope.Bind<Kelvash::Skins::SkinsManager>(events, save, *_skinsConfig);
  scope.Bind<Kelvash::Player::PlayerManager>(skins, save);
  _events = &events;
  // This makes the installers available that the level's Context object asks for by name.
  Kelvash::Level::RegisterLevelInstallers(_project->Installers(), settings);
  Kelvash::Core::RegisterSceneContext(world.Registry(), *_project);
  _project->Start();
  events.Subscribe<Kelvash::Level::GameStartEvent, &MatchTest::OnGameStart>(this);
  events.Subscribe<Kelvash::Level::GameEndEvent, &MatchTest::OnGameEnd>(this);
}

MatchTest::~MatchTest() {
  // Unsubscribing takes the same event, handler and object as subscribing did. It happens while
  // the project that owns the event manager is still alive.
  _events->Unsubscribe<Kelvash::Level::GameStartEvent, &MatchTest::OnGameStart>(this);
  _events->Unsubscribe<Kelvash::Level::GameEndEvent, &MatchTest::OnGameEnd>(this);
  // The destructor body runs before the members are destroyed, so the engine shuts down while the
  // systems and services still exist.
  world.GetEngine().Shutdown();
}

void MatchTest::LoadLevel(const LevelOptions& o) {
  std::ostringstream s;
  // The floor is 1 high and centred at -0.5, so its top lies at height 0, where the fighters
  // start. The Distance and maxShakeStrength values are the ones the camera tests expect.
  s << R"({ "name": "MatchLevel", "objects": [
    { "name": "Context", "components": [{ "type": "SceneContext", "installers": ["LevelInstaller", "LevelSettingInstaller"] }] },
    { "name": "Floor", "position": [0, -0.5, 0], "layer": "Tile", "components": [{ "type": "BoxCollider", "size": [30, 1, 30] }] },
    { "name": "CameraRig", "components": [{ "type": "CameraTracking", "cameraThis": "CameraRig/Main Camera",
        "cameraRotation": [50, 0, 0], "Distance": [0, 9, -8], "MinY": -1, "invisibleWallLayer": ["Wall"],
        "maxShakeStrength": 1 }],
      "children": [{ "name": "Main Camera", "components": [{ "type": "Camera" }] }] },
    { "name": "Controls", "components": [{ "type": "PlayerController" }] },
    { "name": "Starts", "children": [)";
  // Position 0 is at x = -12 and position 9 at -12 + 2.5 * 9 = 10.5, both in the row at z = -6.
  // Position 10 begins the row at z = 6. From 20 on the places would repeat, so 20 is the most
  // that keeps fighters apart.
  for (int i = 0; i < o.startPositions; ++i) {
    // Two rows, 2.5 units apart: nobody touches anybody at the start.
    s << (i ? "," : "") << R"({ "name": "S)" << i << R"(", "position": [)" << -12.0f + 2.5f * static_cast<float>(i % 10)
      << ", 0, " << (i < 10 ? -6 : 6) << "] }";
  }
  s << R"(] },
    { "name": "Match", "components": [{ "type": "LevelController", "Camera": "CameraRig/Main Camera",
        "PlayerController": "Controls", "CameraTracking": "CameraRig", "PlayerAbility": "match/PlayerAbility",
        "BotMoveAbilityObj": "match/BotMoveAbility", "CharObject": "fighter/Fighter", "MaxChar": )"
    << o.maxChar << R"(, "StartPositions": [)";
  // These paths must match the names given to the start objects above. With a count of 0 the list
  // stays empty, which the controller refuses.
  for (int i = 0; i < o.startPositions; ++i) s << (i ? "," : "") << "\"Starts/S" << i << "\"";
  // The extra text goes between the Match object and the end of the object list, so it must start
  // with a comma.
  s << "] }] }" << o.extraObjects << "] }";
  // A content error thrown while loading passes through to the test, which may expect it.
  engine::Scene& scene = world.LoadSceneText(s.str(), "MatchLevel");
  world.Scenes().SetActiveScene(scene);
  engine::GameObject* match = scene.Find("Match");
  // A failed assertion leaves just this method, not the test that called it.
  ASSERT_NE(match, nullptr);
  _controller = match->GetComponent<LevelController>();
  ASSERT_NE(_controller, nullptr);
}

void MatchTest::PlayUntilStart() {
  // The limit of 200 frames keeps a match that fails to start from hanging the test.
  for (int i = 0; i < 200 && !_controller->IsStarted(); ++i) world.Step();
  ASSERT_TRUE(_controller->IsStarted());
}

Kelvash::LevelTotals::LevelTotalsManager* MatchTest::Totals() const {
  auto* context = Kelvash::Core::SceneContext::Of(_controller->GetGameObject().GetScene());
  // The result is null if the scene has no context, the context has no scope or the service is not
  // bound, so tests check it before use.
  return context && context->Scope() ? context->Scope()->TryResolve<Kelvash::LevelTotals::LevelTotalsManager>() : nullptr;
}

Kelvash::Currency::CurrencyManager& MatchTest::Currency() const {
  // Taken from the project and not from the scene, so the balance can still be read after the
  // level has been unloaded.
  return _project->Scope().Resolve<Kelvash::Currency::CurrencyManager>();
}

void MatchTest::Hurt(CharacterUnit& victim, CharacterUnit* source, float value) {
  ka::Damage d;
  d.DamageValue = value;
  d.Source = source;
  d.SourcePosition = source ? source->Position() : Vec3(0.0f);
  // Damage without a source stands for the arena and is the one kind marked to count in the
  // deactivated state too. Its source position is set to the origin.
  d.DamageInDeactivated = source == nullptr;
  // The victim must have a health ability; the pointer is used without a check.
  victim.GetAbility<ka::HealthAbility>()->Damage(d);
}

// The huge value goes through the same path as a normal hit, so the credit and the end of the
// match follow from ordinary damage.
void MatchTest::Kill(CharacterUnit& victim, CharacterUnit* killer) { Hurt(victim, killer, 100000.0f); }

}  // namespace match_tests
