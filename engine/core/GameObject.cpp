/*
 * Builds and edits the object tree, and turns changes of activity into component hooks. SetActive
 * and AdoptChild both end in UpdateActivity, which settles the flags of the subtree, runs the
 * early starters and then walks the rest. Reparenting takes ownership out with Detach and gives it
 * back through AdoptChild or the scene's AddRoot. Hooks may change the tree or its activity during
 * a walk, so the walks re-read sizes and flags as they go.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform->_gameObject = this;
  _transform = transform.get();
  // The transform always takes index 0; the hook loops below start at 1 to pass over it.
  _components.push_back(std::move(transform));
  ComponentsChanged();
}

// Children go before the components (member order), so nothing outlives its parent.
// Look-ups made while they go find the list as it is then, not a remembered answer.
GameObject::~GameObject() { ComponentsChanged(); }

GameObject& GameObject::Create(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  GameObject& ref = *object;
  if (parent) {
    parent->AdoptChild(std::move(object));
  } else {
    Engine* engine = Engine::Current();
    // Without an engine there is no scene to own the object.
    if (!engine) throw std::logic_error("GameObject::Create needs a running engine");
    engine->Scenes().SceneForNewObjects().AddRoot(std::move(object));
  }
  return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_gameObject = this;
  _components.push_back(std::move(component));
  // The new version must be in place before Refresh, so that a hook looking up this type does not
  // get a remembered "none".
  ComponentsChanged();
  if (_activeInHierarchy) c->Refresh();
}

void GameObject::ComponentsChanged() {
  static uint64_t versions = 0;  // one counter for all objects: versions never repeat
  // Incrementing first makes 1 the lowest version handed out, so the field's initial 0 never
  // counts as current.
  _componentsVersion = ++versions;
}

// Reads the parent's stored flag instead of walking up, so a parent must be updated before its
// children. A root counts as active only while it belongs to a scene.
bool GameObject::ComputeActivity() const {
  if (!_activeSelf) return false;
  if (_parent) return _parent->_activeInHierarchy;
  return _scene != nullptr;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  // Under an inactive parent the result stays false, so only _activeSelf changes and no hook runs.
  UpdateActivity();
}

void GameObject::UpdateActivity() {
  bool now = ComputeActivity();
  if (now == _activeInHierarchy) return;
  // Two passes: first the whole subtree learns its new activity, so that a hook
  // sees every object as the hierarchy now says (a root's Awake finds its active
  // children); then the hooks run in hierarchy order.
  UpdateActivityFlags();
  if (now) {
    GameObject* self = this;
    RunEarlyStarts(&self, 1);
    if (!_activeInHierarchy) return;  // an early hook switched us off again
  }
  RunActivityHooks(now);
}

void GameObject::CollectEarlyStarts(std::vector<Component*>& out) const {
  if (!_activeInHierarchy) return;
  for (size_t i = 1; i < _components.size(); ++i)
    if (_components[i]->ExecutionOrder() < 0) out.push_back(_components[i].get());
  for (const auto& child : _children) child->CollectEarlyStarts(out);
}

void GameObject::RunEarlyStarts(GameObject* const* roots, size_t count) {
  std::vector<Component*> early;
  for (size_t i = 0; i < count; ++i) roots[i]->CollectEarlyStarts(early);
  if (early.empty()) return;
  // Stable, so equal orders keep hierarchy order: -5 (A), -10 (B), -5 (C) run as B, A, C.
  std::stable_sort(early.begin(), early.end(),
                   [](const Component* a, const Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
  // The hierarchy walk that follows finds these awake and on, and skips them.
  for (Component* c : early) {
    // The list was gathered before any hook ran; an earlier one may have switched this object off
    // since.
    if (!c->_gameObject->_activeInHierarchy) continue;
    c->CallAwake();
    c->Refresh();
  }
}

void GameObject::UpdateActivityFlags() {
  _activeInHierarchy = ComputeActivity();
  // Descends only where a flag changes. A child that is itself switched off stays false, and so
  // does everything below it.
  for (auto& child : _children)
    if (child->ComputeActivity() != child->_activeInHierarchy) child->UpdateActivityFlags();
}

void GameObject::RunActivityHooks(bool now) {
  Engine* engine = Engine::Current();
  // Sizes are re-read: a hook may add components or children while we walk.
  for (size_t i = 1; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    // Routines are stopped by owner id before Refresh runs, whether or not the component was
    // enabled.
    if (!now && engine) engine->Routines().StopOwnedBy(c->GetInstanceID());
    if (now) c->CallAwake();  // every component wakes with its object, enabled or not
    if (_activeInHierarchy != now) return;  // a hook flipped us back; that call finished the walk
    c->Refresh();
    if (_activeInHierarchy != now) return;
  }
  for (size_t i = 0; i < _children.size(); ++i) {
    GameObject* child = _children[i].get();
    // A child whose flag differs did not follow this change, for example one with its own switch
    // off, so its subtree is passed over.
    if (child->_activeInHierarchy == now) child->RunActivityHooks(now);
    if (_activeInHierarchy != now) return;
  }
}

void GameObject::SetLayer(int layer) {
  // Layers run from 0 to 31; anything else is ignored without a message.
  if (layer < 0 || layer >= 32 || layer == _layer) return;
  _layer = layer;
  if (Engine* engine = Engine::Current()) engine->LayerChanged.Invoke(*this);
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& child : _children) child->SetLayerRecursively(layer);
}

std::unique_ptr<GameObject> GameObject::Detach() {
  std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
  if (_parent)
    owner = &_parent->_children;
  else if (_scene)
    owner = &_scene->_roots;
  if (!owner) return nullptr;
  auto it = std::find_if(owner->begin(), owner->end(), [this](const auto& p) { return p.get() == this; });
  if (it == owner->end()) return nullptr;
  // Moved out before the erase, which would otherwise delete the object with its list entry.
  std::unique_ptr<GameObject> self = std::move(*it);
  owner->erase(it);
  LinkParent(nullptr);
  _transform->MarkStale();  // its world pose no longer goes through the old parent
  if (!_scene) return self;
  // Activity flags keep their old values here. Moving between two active parents therefore ends in
  // UpdateActivity seeing no change, and no hooks run.
  SetSceneRecursive(nullptr);
  return self;
}

void GameObject::LinkParent(GameObject* parent) {
  _parent = parent;
  _transform->_parent = parent ? parent->_transform : nullptr;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  GameObject* c = child.get();
  c->LinkParent(this);
  c->SetSceneRecursive(_scene);
  _children.push_back(std::move(child));
  c->_transform->Touch();
  // Comes last because it can run hooks, which must find the child already linked, listed and in
  // its scene.
  c->UpdateActivity();
}

void GameObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& child : _children) child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // A null parent is a no-op only for an object that is already a scene root; a detached one goes
  // on to the error below.
  if (parent == _parent && (parent || _scene)) return;
  for (GameObject* p = parent; p; p = p->_parent)
    if (p == this) {
      Log::Error("An object cannot become a child of itself or of its own children", this);
      return;
    }
  // World pose and scene are read before Detach, which cuts the parent link and clears _scene.
  Vec3 position = _transform->Position();
  Quat rotation = _transform->Rotation();
  Vec3 scale = _transform->LossyScale();
  Scene* formerScene = _scene;
  std::unique_ptr<GameObject> self = Detach();
  if (!self) {
    Log::Error("A detached object must be added to a scene or parent by its owner", this);
    return;
  }
  if (parent) {
    parent->AdoptChild(std::move(self));
  } else {
    Scene* scene = formerScene;
    if (!scene) scene = &Engine::Current()->Scenes().SceneForNewObjects();
    scene->AddRoot(std::move(self));
  }
  if (worldPositionStays) {
    _transform->SetPosition(position);
    _transform->SetRotation(rotation);
    Vec3 parentScale = parent ? parent->GetTransform().LossyScale() : Vec3(1.0f);
    Vec3 local = scale;
    // World scale is divided per axis: 6 under a parent scale of 2 becomes a local 3. A zero
    // parent axis cannot be divided by, so the world value is kept as it is.
    for (int i = 0; i < 3; ++i) local[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
    _transform->SetLocalScale(local);
  }
}

// Takes one name per round: "A/B" looks for A among the children, then B among A's. Empty parts
// and "." are skipped, so "A//B" and "./A/B" find the same object, and an empty path gives this
// object. Among equal names the first child wins, active or not.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    const GameObject* next = nullptr;
    for (const auto& child : current->_children)
      if (child->Name() == name) {
        next = child.get();
        break;
      }
    current = next;
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  std::string path = Name();
  for (const GameObject* p = _parent; p; p = p->_parent) path = p->Name() + "/" + path;
  return path;
}

GameObject& GameObject::Root() {
  GameObject* g = this;
  while (g->_parent) g = g->_parent;
  return *g;
}

// Also gives 0 for an object with no parent and no scene, so 0 alone does not prove it is first in
// a list.
int GameObject::SiblingIndex() const {
  const auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::MarkDestroyingRecursive() {
  _destroying = true;
  for (auto& child : _children) child->MarkDestroyingRecursive();
}

// An object's own components are told before its children's. Indexing with re-read sizes keeps the
// loops valid if a callback adds components or children.
void GameObject::CallDestroyRecursive() {
  for (size_t i = 1; i < _components.size(); ++i) _components[i]->CallDestroy();
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->CallDestroyRecursive();
}

}  // namespace engine
