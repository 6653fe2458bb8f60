/*
 * Owns a scene's root objects, finds objects by path and places detached ones at the root. A new
 * root is unlinked from any parent, given its scene and stored before its activity is updated, so
 * hooks find it in place.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, std::string path, int handle)
    : _name(std::move(name)), _path(std::move(path)), _handle(handle) {}

Scene::~Scene() = default;

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
  for (const auto& root : _roots) out.push_back(root.get());
}

GameObject* Scene::Find(std::string_view path) const {
  // "A/B/C" looks for root "A", then asks it for "B/C". The first root with the name decides, even
  // if a later namesake has the child.
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (const auto& root : _roots)
    if (root->Name() == rootName)
      return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
  return nullptr;
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) {
  GameObject* g = object.get();
  g->LinkParent(nullptr);
  g->SetSceneRecursive(this);
  _roots.push_back(std::move(object));
  g->UpdateActivity();
  return *g;
}

void Scene::AddRoots(std::vector<std::unique_ptr<GameObject>> objects) {
  std::vector<GameObject*> added;
  for (auto& object : objects) {
    GameObject* g = object.get();
    g->LinkParent(nullptr);
    g->SetSceneRecursive(this);
    _roots.push_back(std::move(object));
    if (g->ComputeActivity() != g->_activeInHierarchy) {
      g->UpdateActivityFlags();
      if (g->_activeInHierarchy) added.push_back(g);
    }
  }
  GameObject::RunEarlyStarts(added.data(), added.size());
  for (GameObject* g : added)
    if (g->_activeInHierarchy) g->RunActivityHooks(true);
}

}  // namespace engine
