#include "game/ui/result/LevelResultUi.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/di/ContainerHooks.h"
#include "game/core/di/ServiceScope.h"

namespace Kelvash::UI::Game {

LevelResultUi::LevelResultUi(Core::ServiceScope& scope, engine::SceneManager& scenes, engine::PrefabPtr prefab)
    : _scope(scope), _scenes(scenes), _prefab(std::move(prefab)) {}

void LevelResultUi::Initialize() {
  if (!_prefab || _root) return;
  engine::GameObject& root = engine::Instantiate(*_prefab);
  // The level is not yet the active scene while it loads: move the UI into it so
  // that it goes with the level, not with the transition scene.
  if (engine::Scene* level = _scenes.GetSceneByName(_scope.Name())) _scenes.MoveGameObjectToScene(root, *level);
  _root = &root;
  std::vector<Core::IInjectable*> targets;
  root.GetComponentsInChildren<Core::IInjectable>(targets, true);
  for (Core::IInjectable* target : targets) {
    try {
      target->Inject(_scope);
    } catch (...) {
      engine::Log::CurrentException(&root);
    }
  }
}

}  // namespace Kelvash::UI::Game
