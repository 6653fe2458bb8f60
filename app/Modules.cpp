#include "app/Modules.h"

#include "app/GraphicsSetting.h"
#include "app/SaveNoticeBanner.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/assets/BuiltinComponents.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "framework/unit_framework/FrameworkComponents.h"
#include "game/character/CharacterComponents.h"
#include "game/level/base/LevelBaseComponents.h"
#include "game/level/map/LevelMapComponents.h"
#include "game/level/platform/PieceComponents.h"
#include "game/character/bot/BotComponents.h"
#include "game/level/match/MatchComponents.h"
#include "engine/ui/Presentation.h"

namespace app {

struct Modules::State {
  // Rigid-body physics (PhysicsStep and PhysicsEvents phases); layers from content.
  std::unique_ptr<engine::PhysicsWorld> physics;
  // Navigation mesh, its builder's worker and the swap of rebuilds (Update phase).
  std::unique_ptr<engine::NavigationSystem> navigation;
  // Window, input, renderer and widgets (headless: widgets and input only).
  std::unique_ptr<engine::Presentation> presentation;
  // Animators (Animate phase) and tweens (Tween phase).
  std::unique_ptr<engine::AnimationSystem> animation;
  std::unique_ptr<engine::TweenSystem> tweens;
};

Modules::Modules(engine::Engine& engine, engine::AssetDatabase& assets, const AppOptions& options)
    : _state(std::make_unique<State>()) {
  engine::RegisterBuiltinComponents(assets.Registry());
  // Physics first: its layer names must be known before any scene file is read.
  engine::RegisterPhysicsComponents(assets.Registry());
  _state->physics = std::make_unique<engine::PhysicsWorld>(engine, engine::PhysicsSettings::Load(assets));
  _state->navigation = std::make_unique<engine::NavigationSystem>(engine, engine::NavigationSettings::Load(assets));
  // Framework: scheduler, lifetime registry and pool components; its start-up systems.
  Torvane::RegisterFrameworkComponents(assets.Registry());
  Torvane::StartFrameworkServices();

  // Animation and tweening.
  _state->animation = std::make_unique<engine::AnimationSystem>(engine, assets);
  _state->animation->RegisterComponents(assets.Registry());
  _state->tweens = std::make_unique<engine::TweenSystem>(engine);

  // Presentation: window, input, 3D renderer, widgets.
  engine::RegisterPresentationComponents(assets.Registry());
  engine::PresentationSettings presentation;
  presentation.headless = options.headless;
  presentation.width = options.width;
  presentation.height = options.height;
  presentation.fullscreen = options.fullscreen;
  // Only a window reads (and --msaa writes) the stored choice.
  if (!options.headless) presentation.samples = ChooseMultisampling(options.msaa, options.dataDir);
  _state->presentation = std::make_unique<engine::Presentation>(engine, presentation);

  // Fighters: unit, body, input, movement and every ability of the fighter prefab.
  Kelvash::Character::RegisterCharacterComponents(assets.Registry());
  // Arenas: the map's navigation builder.
  Kelvash::Level::RegisterLevelBaseComponents(assets.Registry());
  // Arena pieces: tiles, platforms, movers, obstacles, boxes.
  Kelvash::Level::RegisterLevelPieceComponents(assets.Registry());
  // The notice about a damaged or restored save.
  RegisterSaveNoticeBanner(assets.Registry());
  // Arena maps: the square and hex grids and their shrinking.
  Kelvash::Level::RegisterLevelMapComponents(assets.Registry());
  // The match: bot minds, match driver, camera rig, see-through walls.
  Kelvash::Character::Bot::RegisterBotComponents(assets.Registry());
  Kelvash::Level::RegisterMatchComponents(assets.Registry());
}

Modules::~Modules() = default;

bool Modules::HasWindow() const { return _state->presentation->HasWindow(); }
bool Modules::PumpWindow() { return _state->presentation->PumpEvents(); }
bool Modules::SaveScreenshot(const std::string& path) { return _state->presentation->SaveScreenshot(path); }
const engine::SceneStats* Modules::LastSceneStats() const { return _state->presentation->LastSceneStats(); }

}  // namespace app
