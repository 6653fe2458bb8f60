/*
 * Stores a prefab as JSON and turns it into live objects. Both Instantiate overloads build a
 * detached tree with BuildPrefab and pass it to Place, which gives ownership to the parent or to
 * the scene for new objects and returns a reference.
 */
#include "engine/assets/Prefab.h"

#include "engine/assets/ContentError.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Prefab::Prefab(AssetDatabase& database, std::string path, nlohmann::json root)
    : _database(database), _path(std::move(path)), _root(std::move(root)) {
  if (!_root.is_object()) throw ContentError(_path, "", "a prefab is one object");
  auto it = _root.find("name");
  _name = (it != _root.end() && it->is_string()) ? it->get<std::string>() : std::string("GameObject");
}

static GameObject& Place(std::unique_ptr<GameObject> object, GameObject* parent) {
  // Taken before the move below empties the pointer; the object itself stays where it is.
  GameObject& ref = *object;
  if (parent)
    parent->AddChild(std::move(object));
  else
    Engine::Current()->Scenes().SceneForNewObjects().AddRoot(std::move(object));
  return ref;
}

GameObject& Instantiate(const Prefab& prefab, GameObject* parent) { return Place(BuildPrefab(prefab), parent); }

GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
  std::unique_ptr<GameObject> object = BuildPrefab(prefab);
  // Pose first, so that the copy's hooks already see where it stands.
  Transform& t = object->GetTransform();
  if (parent) {
    // The pose arrives in world space but is stored relative to the parent, so the parent's
    // transform is undone first.
    t.SetLocalPosition(parent->GetTransform().InverseTransformPoint(position));
    t.SetLocalRotation(glm::inverse(parent->GetTransform().Rotation()) * rotation);
  } else {
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
  }
  return Place(std::move(object), parent);
}

}  // namespace engine
