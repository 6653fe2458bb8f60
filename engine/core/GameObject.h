#pragma once
// An object in a scene: a name, a Transform, components, children, an active flag
// and a physics layer. GameObjects own their children and components; scenes own
// their root objects.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentLookup.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  /// A detached object (no scene, inactive in the hierarchy). Game code uses Create.
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  /// A new object under `parent`, or at the root of the active scene.
  static GameObject& Create(std::string name, GameObject* parent = nullptr);

  Transform& GetTransform() const { return *_transform; }
  Scene* GetScene() const { return _scene; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  /// Switches the object on or off; hooks run at once, parents before children.
  void SetActive(bool active);

  int Layer() const { return _layer; }
  /// Takes effect at once (physics re-filters the object's colliders).
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  /// Set once the object has been handed to Destroy; it is deleted at the end of the frame.
  bool IsDestroying() const { return _destroying; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    const void* key = &kComponentLookupKey<T>;
    if (void* known; _lookup.Find(key, _componentsVersion, known)) return static_cast<T*>(known);
    T* found = FindComponent<T>();
    _lookup.Store(key, _componentsVersion, found);
    return found;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
  }
  /// Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents<T>(out);
    for (const auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->_parent)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  /// Changes whenever a component is added to or removed from this object, and no
  /// two objects ever share a value in a run: a cache of "which of its components
  /// do X" that kept the version it was built at is current exactly when they match.
  uint64_t ComponentsVersion() const { return _componentsVersion; }

  GameObject* Parent() const { return _parent; }
  size_t ChildCount() const { return _children.size(); }
  GameObject* Child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
  /// Room for `count` children, so that objects parented here later allocate nothing.
  void ReserveChildren(size_t count) { _children.reserve(count); }
  /// Takes ownership of a detached object as the last child (content loading).
  void AddChild(std::unique_ptr<GameObject> child) { AdoptChild(std::move(child)); }
  /// Reparents under `parent` (null: the root of its scene).
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  /// A descendant by "Child/Grandchild", or null.
  GameObject* Find(std::string_view path) const;
  /// "Root/Child/This".
  std::string Path() const;
  GameObject& Root();
  int SiblingIndex() const;

  /// What the object was built from, if it came from content (kept by the content
  /// loader so that a live object can be copied; opaque to the core).
  const std::shared_ptr<const void>& ContentSource() const { return _contentSource; }
  void SetContentSource(std::shared_ptr<const void> source) { _contentSource = std::move(source); }

 private:
  friend class Component;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Engine;

  void Attach(std::unique_ptr<Component> component);
  /// Called when the component list or a component's destroyed mark changes.
  void ComponentsChanged();
  template <class T>
  T* FindComponent() const {
    if constexpr (std::is_final_v<T>) {
      // Nothing derives from a final class: the exact class is the only match, and
      // comparing type_info is far cheaper than a dynamic_cast's walk of the bases.
      for (const auto& c : _components)
        if (typeid(*c) == typeid(T) && !c->_destroyed) return static_cast<T*>(c.get());
    } else {
      for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
    }
    return nullptr;
  }
  /// Recomputes activity in the hierarchy and runs hooks where it changed.
  void UpdateActivity();
  void UpdateActivityFlags();
  void RunActivityHooks(bool now);
  /// Wakes and enables, ahead of everything else, the components of the given newly
  /// active trees that ask for an early start (Component::ExecutionOrder).
  static void RunEarlyStarts(GameObject* const* roots, size_t count);
  void CollectEarlyStarts(std::vector<Component*>& out) const;
  bool ComputeActivity() const;
  /// Takes this object out of its owner (parent or scene).
  std::unique_ptr<GameObject> Detach();
  void AdoptChild(std::unique_ptr<GameObject> child);
  /// Sets the parent object and the transform's link to the parent transform,
  /// which pose queries walk, together.
  void LinkParent(GameObject* parent);
  void SetSceneRecursive(Scene* scene);
  void MarkDestroyingRecursive();
  void CallDestroyRecursive();

  Transform* _transform = nullptr;
  std::shared_ptr<const void> _contentSource;
  std::vector<std::unique_ptr<Component>> _components;
  uint64_t _componentsVersion = 0;
  mutable ComponentLookup _lookup;
  std::vector<std::unique_ptr<GameObject>> _children;
  GameObject* _parent = nullptr;
  Scene* _scene = nullptr;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroying = false;
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine
