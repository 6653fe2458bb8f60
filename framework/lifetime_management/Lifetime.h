#pragma once
// The lifetime registry: keeps the live list of every managed type and tells
// perceivers (everyone interested in a type), observers (followers of one
// instance) and callbacks when instances are initialized and disposed. A type's
// events also reach the listeners of its base classes and interfaces, so a manager
// can perceive every implementer of an interface without knowing the classes.
//
// One scene object, created on first use and kept across scene loads. Every
// operation does nothing (or returns nothing) once the registry stopped running
// (application quit, or the registry object destroyed).
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "framework/lifetime_management/DelegateTree.h"
#include "framework/lifetime_management/ILifetime.h"
#include "framework/time_management/ApplicationRun.h"

namespace Torvane::LifetimeManagement {

class Lifetime final : public engine::Component {
 public:
  Lifetime();
  ~Lifetime() override;

  static bool IsRunning();
  /// The registry, found or created on demand; null once it stopped running.
  static Lifetime* Instance();
  /// Application start-up: creates the registry and logs "<name> initialized".
  static void InitializeOnLoad();

  static void OnInitialized(ILifetime* instance);
  static void OnDisposed(ILifetime* instance);
  /// Objects must be disposed before they are destroyed; one that is not is
  /// logged as an error and disposed here so that no list keeps it.
  static void OnDestroyed(ILifetime* instance);

  template <class T>
  static void AddPerceiver(ILifetimePerceiver<T>* perceiver) {
    if (auto* tree = Tree<T>()) tree->AddPerceiver(perceiver);
  }
  template <class T>
  static void RemovePerceiver(ILifetimePerceiver<T>* perceiver) {
    if (auto* tree = Tree<T>()) tree->RemovePerceiver(perceiver);
  }
  template <class T>
  static void AddObserver(T* instance, ILifetimeObserver<T>* observer, bool forceCachedEvents = false) {
    if (auto* tree = Tree<T>()) tree->AddObserver(instance, observer, forceCachedEvents);
  }
  template <class T>
  static void RemoveObserver(T* instance, ILifetimeObserver<T>* observer, bool forceCachedEvents = false) {
    if (auto* tree = Tree<T>()) tree->RemoveObserver(instance, observer, forceCachedEvents);
  }

  template <class T>
  using Callback = engine::Delegate<void(T*)>;

  /// Type-level callbacks; `useCached` calls `initialized` for every live instance at once.
  template <class T>
  static void AddCallbacks(const Callback<T>& initialized, const Callback<T>& disposed, bool useCached = false) {
    if (auto* tree = Tree<T>()) tree->AddCallbacks(initialized, disposed, useCached);
  }
  /// `forceDisposed` calls `disposed` for every live instance once removed.
  template <class T>
  static void RemoveCallbacks(const Callback<T>& initialized, const Callback<T>& disposed, bool forceDisposed = false) {
    if (auto* tree = Tree<T>()) tree->RemoveCallbacks(initialized, disposed, forceDisposed);
  }
  template <class T>
  static void AddInitializedCallback(const Callback<T>& callback, bool useCached = false) {
    AddCallbacks<T>(callback, {}, useCached);
  }
  template <class T>
  static void RemoveInitializedCallback(const Callback<T>& callback) {
    RemoveCallbacks<T>(callback, {}, false);
  }
  template <class T>
  static void AddDisposedCallback(const Callback<T>& callback) {
    AddCallbacks<T>({}, callback, false);
  }
  template <class T>
  static void RemoveDisposedCallback(const Callback<T>& callback, bool forceDisposed = false) {
    RemoveCallbacks<T>({}, callback, forceDisposed);
  }
  template <class T>
  static void AddInstanceInitializedCallback(T* instance, const Callback<T>& callback) {
    if (auto* tree = Tree<T>()) tree->AddInstanceCallback(true, instance, callback);
  }
  template <class T>
  static void RemoveInstanceInitializedCallback(T* instance, const Callback<T>& callback) {
    if (auto* tree = Tree<T>()) tree->RemoveInstanceCallback(true, instance, callback);
  }
  template <class T>
  static void AddInstanceDisposedCallback(T* instance, const Callback<T>& callback) {
    if (auto* tree = Tree<T>()) tree->AddInstanceCallback(false, instance, callback);
  }
  template <class T>
  static void RemoveInstanceDisposedCallback(T* instance, const Callback<T>& callback) {
    if (auto* tree = Tree<T>()) tree->RemoveInstanceCallback(false, instance, callback);
  }

  /// The live list of T, subtypes included; null once the registry stopped.
  template <class T>
  static LifetimeList<T>* GetList() {
    auto* tree = Tree<T>();
    return tree ? &tree->List() : nullptr;
  }
  /// The first entry of T's live list, or null.
  template <class T>
  static T* GetCached() {
    auto* list = GetList<T>();
    return list && list->Count() > 0 ? (*list)[0] : nullptr;
  }

  /// The tree of a type, built (with its bases) the first time the type is met.
  DelegateTreeBase& TreeFor(const LifetimeType& type);
  size_t TreeCount() const { return _trees.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Statics {
    TimeManagement::ApplicationRun run;
    Lifetime* instance = nullptr;
    bool needsInstance = true;
    bool stopped = false;
  };
  static Statics& State();

  template <class T>
  static DelegateTree<T>* Tree() {
    Lifetime* registry = Instance();
    return registry ? static_cast<DelegateTree<T>*>(&registry->TreeFor(LifetimeTypeOf<T>())) : nullptr;
  }
  void Link(DelegateTreeBase& tree);

  std::unordered_map<const LifetimeType*, std::unique_ptr<DelegateTreeBase>> _trees;
};

}  // namespace Torvane::LifetimeManagement
