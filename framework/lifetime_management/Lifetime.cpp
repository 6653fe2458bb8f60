/*
 * Runs the registry that tells listeners when managed objects start and end. The static entry
 * points fetch the current registry through Instance() and do nothing when there is none. They
 * look up the tree of the object's exact type, built on first use with its relatives, and then
 * walk that tree, its base classes and its interfaces. An instance goes through OnInitialized,
 * OnDisposed and OnDestroyed in that order. State() holds what is shared between them and resets
 * it for each new engine run.
 */
#include "framework/lifetime_management/Lifetime.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Torvane::LifetimeManagement {

namespace {

// A linear search that keeps the order of first appearance, which later becomes the order of
// dispatch.
template <class T>
void AddUnique(std::vector<T>& list, T value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Every managed interface of a type: those it names, theirs, and its base class's.
void CollectInterfaces(const LifetimeType& type, std::vector<const LifetimeType*>& out) {
  for (LifetimeType::Getter get : type.interfaces) {
    const LifetimeType& i = get();
    AddUnique(out, &i);
    CollectInterfaces(i, out);
  }
  if (type.base) CollectInterfaces(type.base(), out);
}

// Perceived (or observed) types are inherited from base classes and interfaces.
void CollectLinks(const LifetimeType& type, std::vector<LifetimeType::Getter> LifetimeType::*links,
                  std::vector<const LifetimeType*>& out) {
  for (LifetimeType::Getter get : type.*links) AddUnique(out, &get());
  for (LifetimeType::Getter get : type.interfaces) CollectLinks(get(), links, out);
  if (type.base) CollectLinks(type.base(), links, out);
}

// Searches scene by scene and root by root, children included, and returns the first registry
// found.
Lifetime* FindInLoadedScenes(engine::Engine& engine) {
  engine::SceneManager& scenes = engine.Scenes();
  for (size_t s = 0; s < scenes.SceneCount(); ++s) {
    engine::Scene* scene = scenes.GetSceneAt(s);
    for (size_t r = 0; r < scene->RootCount(); ++r)
      if (auto* found = scene->Root(r)->GetComponentInChildren<Lifetime>()) return found;
  }
  return nullptr;
}

// A subclass without the macro inherits its parent's GetLifetimeType, so the descriptor names the
// parent while typeid names the subclass. That is logged, and tracking goes on under the parent.
void CheckDeclared(const ILifetime& instance, const LifetimeType& type) {
  if (typeid(instance) == *type.info) return;
  engine::Log::Error(TypeName(typeid(instance)) + " does not declare its managed bases; it is tracked as " + type.name,
                     detail::ContextOf(&instance));
}

}  // namespace

// Casts across from ILifetime to the unrelated Object class; a null instance gives null.
const engine::Object* detail::ContextOf(const ILifetime* instance) { return dynamic_cast<const engine::Object*>(instance); }

Lifetime::Lifetime() = default;

Lifetime::~Lifetime() {
  Statics& s = State();
  // Covers a registry that goes away without OnDestroy having cleared it. Setting stopped keeps
  // late calls from creating a new one during teardown.
  if (s.instance == this) {
    s.instance = nullptr;
    s.stopped = true;
  }
}

Lifetime::Statics& Lifetime::State() {
  static Statics s;
  // The first access in a new run clears what the last run left behind, above all stopped, so the
  // statics should be reached through this function.
  if (s.run.BeginIfNew()) {
    s.instance = nullptr;
    s.needsInstance = true;
    s.stopped = false;
  }
  return s;
}

bool Lifetime::IsRunning() {
  Statics& s = State();
  return s.run.Followed() != nullptr && !s.run.Quitting() && !s.stopped;
}

Lifetime* Lifetime::Instance() {
  if (!IsRunning()) return nullptr;
  Statics& s = State();
  if (s.instance) return s.instance;
  // A registry placed in a scene is preferred to a new one. It may be found before its Awake,
  // which then sees itself recorded and carries on.
  if (Lifetime* found = FindInLoadedScenes(*s.run.Followed())) {
    s.instance = found;
  } else {
    engine::GameObject& object = engine::GameObject::Create("Lifetime");
    object.AddComponent<Lifetime>();  // its Awake records it
  }
  s.needsInstance = false;
  return s.instance;
}

void Lifetime::InitializeOnLoad() {
  // Leaves early when a registry exists, so the message is logged once for the one set up here.
  if (State().instance || !IsRunning()) return;
  if (Lifetime* registry = Instance()) engine::Log::Info(registry->GetGameObject().Name() + " initialized");
}

void Lifetime::Awake() {
  Statics& s = State();
  // A second registry removes its whole GameObject and leaves the recorded one alone.
  if (s.instance && s.instance != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  s.instance = this;
  s.needsInstance = false;
  if (engine::Engine* engine = GetEngine()) engine->Scenes().DontDestroyOnLoad(GetGameObject());
}

void Lifetime::OnDestroy() {
  Statics& s = State();
  // A duplicate destroyed by Awake also comes through here and must not stop the real registry.
  if (s.instance != this) return;
  s.instance = nullptr;
  s.stopped = true;
}

// Finds or builds the tree of a type. The reference stays good while _trees grows, because the map
// holds pointers to the trees.
DelegateTreeBase& Lifetime::TreeFor(const LifetimeType& type) {
  if (auto it = _trees.find(&type); it != _trees.end()) return *it->second;
  std::unique_ptr<DelegateTreeBase> made = type.makeTree(type);
  DelegateTreeBase& tree = *made;
  // Recorded before its relatives are built, so that cycles (a type perceiving
  // itself or its base) find it.
  _trees.emplace(&type, std::move(made));

  if (type.base) tree._parent = &TreeFor(type.base());
  std::vector<const LifetimeType*> related;
  CollectInterfaces(type, related);
  const LifetimeType& root = LifetimeTypeOf<ILifetime>();
  // ILifetime joins the interfaces of every other type, so listeners on ILifetime hear of each
  // managed object.
  if (&type != &root) AddUnique(related, &root);
  for (const LifetimeType* i : related) AddUnique(tree._interfaces, &TreeFor(*i));

  related.clear();
  CollectLinks(type, &LifetimeType::perceives, related);
  for (const LifetimeType* p : related) AddUnique(tree._autoPerceive, &TreeFor(*p));
  related.clear();
  CollectLinks(type, &LifetimeType::observes, related);
  for (const LifetimeType* o : related) AddUnique(tree._observableInstancesTrees, &TreeFor(*o));

  Link(tree);
  return tree;
}

// Adds this type's live list under its base classes and interfaces, so that asking for a base type
// also finds instances of this one.
void Lifetime::Link(DelegateTreeBase& tree) {
  for (DelegateTreeBase* up = tree._parent; up; up = up->_parent) up->ListBase().AddSublist(tree.ListBase());
  for (DelegateTreeBase* i : tree._interfaces) i->ListBase().AddSublist(tree.ListBase());
}

// The object must be fully constructed, since its type comes from a virtual call and the trees use
// dynamic_cast.
void Lifetime::OnInitialized(ILifetime* instance) {
  Lifetime* registry = instance ? Instance() : nullptr;
  if (!registry) return;
  const LifetimeType& type = instance->GetLifetimeType();
  CheckDeclared(*instance, type);
  DelegateTreeBase& tree = registry->TreeFor(type);

  // Listed before anyone is told, so listeners find the instance among the live ones.
  tree.ListBase().Append(instance);
  tree.InvokeInitializedSilent(instance);
  tree.InvokeTypeInitialized(instance);
  for (DelegateTreeBase* up = tree.Parent(); up; up = up->Parent()) {
    up->InvokeInitializedSilent(instance);
    up->InvokeTypeInitialized(instance);
  }
  // Interfaces() already contains those of the base classes, so the loop above does not visit them
  // and a shared interface is called once.
  for (DelegateTreeBase* i : tree.Interfaces()) {
    i->InvokeInitializedSilent(instance);
    i->InvokeTypeInitialized(instance);
  }
  // Comes last, so the instance starts perceiving after its own initialization was announced. If
  // three objects of the perceived type are live, it gets three OnInitialized calls here.
  for (DelegateTreeBase* perceived : tree.AutoPerceive()) perceived->AddPerceiver(instance);
}

void Lifetime::OnDisposed(ILifetime* instance) {
  Lifetime* registry = instance ? Instance() : nullptr;
  if (!registry) return;
  DelegateTreeBase& tree = registry->TreeFor(instance->GetLifetimeType());

  // Removed first, so the replay in RemovePerceiver below no longer includes this instance.
  tree.ListBase().RemoveSwapBack(instance);
  tree.InvokePerceiversDisposed(instance);
  tree.InvokeTypeDisposed(instance);
  tree.InvokeObserversDisposed(instance);
  // Base classes and interfaces tell observers first, whereas the exact type above tells them
  // last.
  auto silent = [instance](DelegateTreeBase* t) {
    t->InvokeObserversDisposed(instance);
    t->InvokePerceiversDisposed(instance);
    t->InvokeTypeDisposed(instance);
  };
  for (DelegateTreeBase* up = tree.Parent(); up; up = up->Parent()) silent(up);
  for (DelegateTreeBase* i : tree.Interfaces()) silent(i);
  // The instance stops listening only after its own disposal has gone out, so a type that
  // perceives itself still hears of that.
  for (DelegateTreeBase* perceived : tree.AutoPerceive()) perceived->RemovePerceiver(instance);
  for (DelegateTreeBase* observed : tree.ObservableInstancesTrees()) observed->RemoveObserver(instance);
}

// Call it while the object is still whole: inside a base class destructor the virtual calls would
// no longer reach the derived class.
void Lifetime::OnDestroyed(ILifetime* instance) {
  Lifetime* registry = instance ? Instance() : nullptr;
  if (!registry) return;
  DelegateTreeBase& tree = registry->TreeFor(instance->GetLifetimeType());
  if (instance->IsLifetimeInitialized()) {
    // A lifecycle fault of the caller; never worth stopping the game for.
    engine::Log::Error(tree.Type().name + " was destroyed while still initialized; dispose it first",
                       detail::ContextOf(instance));
    // Done before the entries are erased, so that observers still hear of the disposal.
    OnDisposed(instance);
  }
  // Observers and callbacks are keyed by address; a later object at the same
  // address must not inherit them, in any tree.
  tree.InvokeDestroyed(instance);
  for (DelegateTreeBase* up = tree.Parent(); up; up = up->Parent()) up->InvokeDestroyed(instance);
  for (DelegateTreeBase* i : tree.Interfaces()) i->InvokeDestroyed(instance);
}

}  // namespace Torvane::LifetimeManagement
