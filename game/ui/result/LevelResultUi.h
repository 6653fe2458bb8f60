#pragma once
// Puts the result windows and the pause panel into a level: at scene start the UI
// prefab is built into the level's own scene and handed the level's services, so
// that every level gets the same result UI without carrying it in its file.
#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SceneManager;
}  // namespace engine
namespace Kelvash::Core {
class ServiceScope;
}

namespace Kelvash::UI::Game {

class LevelResultUi {
 public:
  /// content/prefabs/ui/LevelResultUI.json
  static constexpr const char* PREFAB = "ui/LevelResultUI";

  LevelResultUi(Core::ServiceScope& scope, engine::SceneManager& scenes, engine::PrefabPtr prefab);

  void Initialize();
  engine::GameObject* Root() const { return _root.Get(); }

 private:
  Core::ServiceScope& _scope;
  engine::SceneManager& _scenes;
  engine::PrefabPtr _prefab;
  engine::Ref<engine::GameObject> _root;
};

}  // namespace Kelvash::UI::Game
