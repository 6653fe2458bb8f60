#pragma once
// A scene: a named set of root objects. Scenes are made and removed by the
// SceneManager; a Scene pointer stays valid until its unload has been announced.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class Scene {
 public:
  Scene(std::string name, std::string path, int handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  /// The file it was loaded from; empty for scenes made at run time.
  const std::string& Path() const { return _path; }
  int Handle() const { return _handle; }
  bool IsLoaded() const { return _isLoaded; }
  /// The engine whose scene manager made this scene: the way in to that engine's
  /// systems (PhysicsWorld::Of, NavigationSystem::Of) for what lives in the scene.
  Engine* GetEngine() const { return _engine; }

  size_t RootCount() const { return _roots.size(); }
  GameObject* Root(size_t index) const { return index < _roots.size() ? _roots[index].get() : nullptr; }
  void GetRootGameObjects(std::vector<GameObject*>& out) const;
  /// A root object by name, or an object by "Root/Child" path; null if none.
  GameObject* Find(std::string_view path) const;

  /// Takes ownership of a detached object and places it at the root.
  GameObject& AddRoot(std::unique_ptr<GameObject> object);
  /// Places several detached objects at once (a scene being loaded): they all become
  /// active before any hook runs, so components with an early execution order start
  /// ahead of the others across the whole set.
  void AddRoots(std::vector<std::unique_ptr<GameObject>> objects);

 private:
  friend class SceneManager;
  friend class GameObject;

  std::string _name;
  std::string _path;
  int _handle;
  Engine* _engine = nullptr;
  bool _isLoaded = false;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
