#pragma once
// A unit made of abilities (U is the concrete unit class). It finds the abilities
// on its object and active children, drives their construct / initialize /
// dispose steps with its own, answers look-ups by ability type (cached both ways)
// and adds and removes abilities at run time: fresh objects, pool copies of an
// ability template, or copies instantiated from a template prefab. Run-time
// additions from the first two forms do not survive the unit's disposal.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/lifetime_management/LifetimeComponent.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "framework/time_management/ILateUpdatable.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "framework/unit_framework/AbilityTemplate.h"
#include "framework/unit_framework/HierarchySearch.h"
#include "framework/unit_framework/IAbility.h"
#include "framework/unit_framework/InternalListExtensions.h"

namespace Torvane::UnitFramework {

template <class U>
class Unit : public LifetimeManagement::LifetimeComponent, public TimeManagement::ILateUpdatable {
  TORVANE_LIFETIME_CLASS(Unit, LifetimeManagement::LifetimeComponent, TimeManagement::ILateUpdatable)

 public:
  /// Raised with every ability added by one of the AddAbility forms, once it is set up.
  engine::Event<IAbility<U>*> OnAddAbility;

  /// The first ability that is a T (class, subclass or interface), or null.
  template <class T>
  T* GetAbility() {
    const std::type_info* key = &typeid(T);
    Recent* set = &_recent[RecentSet(key) * kRecentWays];
    if (set[0].key == key) return static_cast<T*>(set[0].typed);
    if (set[1].key == key) return static_cast<T*>(set[1].typed);
    if (auto it = _abilitiesDictionary.find(key); it != _abilitiesDictionary.end()) {
      KeepRecent(set, Recent{key, it->second.typed});
      return static_cast<T*>(it->second.typed);
    }
    for (const std::type_info* missing : _nullAbilitiesList)
      if (missing == key) {
        KeepRecent(set, Recent{key, nullptr});
        return nullptr;
      }
    for (IAbility<U>* ability : _abilities)
      if (T* found = dynamic_cast<T*>(ability)) {
        _abilitiesDictionary.emplace(key, Entry{ability, found});
        KeepRecent(set, Recent{key, found});
        return found;
      }
    _nullAbilitiesList.push_back(key);
    KeepRecent(set, Recent{key, nullptr});
    return nullptr;
  }
  template <class T>
  bool TryGetAbility(T*& out) {
    out = GetAbility<T>();
    return out != nullptr;
  }
  /// Every ability that is a T, in discovery / addition order.
  template <class T>
  std::vector<T*> GetAbilities() const {
    std::vector<T*> found;
    for (IAbility<U>* ability : _abilities)
      if (T* t = dynamic_cast<T*>(ability)) found.push_back(t);
    return found;
  }
  const std::vector<IAbility<U>*>& Abilities() const { return _abilities; }
  /// Types with a cached answer, and types recorded as missing (diagnostics, tests).
  size_t CachedLookupCount() const { return _abilitiesDictionary.size(); }
  size_t KnownMissCount() const { return _nullAbilitiesList.size(); }

  /// A fresh child object named after T with a T on it (or the existing T).
  template <class T>
  T* AddAbility() {
    const std::type_info* key = &typeid(T);
    if (auto it = _abilitiesDictionary.find(key); it != _abilitiesDictionary.end()) return static_cast<T*>(it->second.typed);
    engine::GameObject& object = engine::GameObject::Create(LifetimeManagement::SimpleTypeName(typeid(T)), &GetGameObject());
    T& ability = object.AddComponent<T>();
    _abilities.push_back(&ability);
    if (IsLifetimeConstructed()) {
      Remember(key, &ability, &ability);
      ability.AbilityConstruct(Self());
    }
    if (IsLifetimeInitialized()) ability.AbilityInitialize(Self());
    _addedNewObjectAbilities.push_back(&ability);
    OnAddAbility.Invoke(&ability);
    return &ability;
  }

  /// A pool copy of an ability template, constructed and initialized at once (or the existing one).
  template <class T>
  T* AddAbility(const AbilityTemplate<T>& source) {
    // The template's class is T by contract; a subclass found on the copy is keyed too.
    const std::type_info* key = &typeid(T);
    if (auto it = _abilitiesDictionary.find(key); it != _abilitiesDictionary.end()) return static_cast<T*>(it->second.typed);
    engine::Transform& at = GetTransform();
    engine::GameObject* copy = LifetimeManagement::LifetimePool::GetInstance(source.prefab, &at, at.Position(), at.Rotation());
    if (!copy) return nullptr;
    T* ability = copy->GetComponent<T>();
    if (!ability) {
      LifetimeManagement::LifetimePool::RestoreInstance(copy);
      throw std::runtime_error("Ability template " + source.prefab->Path() + " has no " +
                               LifetimeManagement::SimpleTypeName(typeid(T)));
    }
    Remember(&typeid(*ability), ability, dynamic_cast<void*>(ability));
    _abilities.push_back(ability);
    ability->AbilityConstruct(Self());
    ability->AbilityInitialize(Self());
    _addedPoolAbilities.push_back(ability);
    OnAddAbility.Invoke(ability);
    return ability;
  }

  /// A copy instantiated from a template prefab under the unit; it stays with the
  /// unit's object after disposal, as abilities of the unit's own hierarchy do.
  template <class T>
  T* AddAbility(const engine::PrefabPtr& templateObject) {
    const std::type_info* key = &typeid(T);
    if (auto it = _abilitiesDictionary.find(key); it != _abilitiesDictionary.end()) return static_cast<T*>(it->second.typed);
    if (!templateObject) throw std::invalid_argument("AddAbility needs a template");
    engine::GameObject& copy = engine::Instantiate(*templateObject, &GetGameObject());
    T* ability = copy.GetComponent<T>();
    if (!ability) {
      engine::Destroy(&copy);
      throw std::runtime_error("Ability template " + templateObject->Path() + " has no " +
                               LifetimeManagement::SimpleTypeName(typeid(T)));
    }
    ability->AbilityConstruct(Self());
    ability->AbilityInitialize(Self());
    Remember(key, ability, ability);
    _abilities.push_back(ability);
    OnAddAbility.Invoke(ability);
    return ability;
  }

  /// Called by an ability that is destroyed before its unit: it leaves every list.
  void ForgetDestroyedAbility(IAbility<U>* ability) {
    Forget(ability);
    InternalListExtensions::RemoveAndSwapBack(_addedPoolAbilities, ability);
    InternalListExtensions::RemoveAndSwapBack(_addedNewObjectAbilities, ability);
  }

  /// Disposes and removes an ability of this unit; a run-time addition goes back
  /// to the pool or is destroyed.
  template <class T>
  void RemoveAbility(T* ability) {
    if (!ability) return;
    IAbility<U>* removed = ability;
    const std::type_info* exact = &typeid(*removed);
    if (_abilitiesDictionary.find(exact) == _abilitiesDictionary.end()) return;
    if (removed->IsLifetimeInitialized()) removed->AbilityDispose(Self());
    Forget(removed);
    if (InternalListExtensions::RemoveAndSwapBack(_addedPoolAbilities, removed)) {
      removed->ClearUnit();
      LifetimeManagement::LifetimePool::RestoreInstance(&removed->AbilityComponent().GetGameObject());
    } else if (InternalListExtensions::RemoveAndSwapBack(_addedNewObjectAbilities, removed)) {
      engine::Destroy(&removed->AbilityComponent().GetGameObject());
    }
  }

  /// Abilities to initialize at the next late update (see OnLateUpdate).
  void InitializeLater(IAbility<U>* ability) {
    _initializeAbilitiesList.push_back(ability);
    TimeManagement::EnableLateUpdates(this);
  }
  void OnLateUpdate() override {
    for (size_t i = 0; i < _initializeAbilitiesList.size(); ++i) _initializeAbilitiesList[i]->AbilityInitialize(Self());
    _initializeAbilitiesList.clear();
    TimeManagement::DisableLateUpdates(this);
  }

 protected:
  void Construct() override {
    if (IsLifetimeConstructed()) {
      engine::Log::Error("Unit constructed twice", this);
      return;
    }
    LifetimeComponent::Construct();
    if (!_abilities.empty()) engine::Log::Warning("Wtf", this);
    GetComponentsInActiveChildren(GetGameObject(), _abilities);
    for (IAbility<U>* ability : _abilities) Remember(&typeid(*ability), ability, dynamic_cast<void*>(ability));
    for (size_t i = 0; i < _abilities.size(); ++i) _abilities[i]->AbilityConstruct(Self());
  }

  void Initialize() override {
    if (IsLifetimeInitialized()) {
      engine::Log::Error("Unit initialized twice", this);
      return;
    }
    LifetimeComponent::Initialize();
    for (size_t i = 0; i < _abilities.size(); ++i) _abilities[i]->AbilityInitialize(Self());
  }

  void Dispose() override {
    if (!IsLifetimeInitialized()) {
      engine::Log::Error("Unit disposed while not initialized", this);
      return;
    }
    LifetimeComponent::Dispose();
    for (size_t i = 0; i < _abilities.size(); ++i) _abilities[i]->AbilityDispose(Self());
    for (IAbility<U>* ability : _addedPoolAbilities) {
      ability->ClearUnit();
      Forget(ability);
      LifetimeManagement::LifetimePool::RestoreInstance(&ability->AbilityComponent().GetGameObject());
    }
    _addedPoolAbilities.clear();
    for (IAbility<U>* ability : _addedNewObjectAbilities) {
      Forget(ability);
      engine::Destroy(&ability->AbilityComponent().GetGameObject());
    }
    _addedNewObjectAbilities.clear();
  }

 private:
  struct Entry {
    IAbility<U>* ability;
    void* typed;  // the ability as the key's type
  };

  // Recent answers in front of the dictionary and the list of misses: abilities
  // ask each other every frame (a bot is asked for player control at every hit),
  // and a hash look-up per ask was a visible share of the frame. A miss (typed
  // null) stands only as long as the list of misses holds it: every change of
  // either drops them all, so an answer here is always the slower path's.
  struct Recent {
    const std::type_info* key = nullptr;
    void* typed = nullptr;
  };
  // Two ways per set, so that two kinds asked for in turn that share a set both
  // stay (one way each was thrashed by such pairs); 32 sets hold the thirty-odd
  // kinds a fighter is asked for.
  static constexpr size_t kRecentWays = 2;
  static constexpr size_t kRecentSets = 32;
  // Fibonacci hashing: type records lie at irregular addresses in one section.
  static size_t RecentSet(const std::type_info* key) {
    const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 59);  // the top 5 bits: 32 sets
  }
  static_assert(kRecentSets == 32, "RecentSet takes the top 5 bits of the hash");
  // The newest answer takes the first way; the one it displaces moves to the second.
  static void KeepRecent(Recent* set, Recent answer) {
    set[1] = set[0];
    set[0] = answer;
  }

  U* Self() { return static_cast<U*>(this); }

  // A new ability may satisfy any type recorded as missing, so every miss is
  // dropped, not only the added class.
  void Remember(const std::type_info* key, IAbility<U>* ability, void* typed) {
    _abilitiesDictionary.try_emplace(key, Entry{ability, typed});
    if (_nullAbilitiesList.empty()) return;  // then no miss is among the recent answers
    _nullAbilitiesList.clear();
    _recent.fill(Recent{});
  }
  // Every cached look-up that answered with the ability goes, not only its class's.
  void Forget(IAbility<U>* ability) {
    _recent.fill(Recent{});
    InternalListExtensions::RemoveAndSwapBack(_abilities, ability);
    std::erase_if(_abilitiesDictionary, [ability](const auto& e) { return e.second.ability == ability; });
    const std::type_info* exact = &typeid(*ability);
    bool another = false;
    for (IAbility<U>* a : _abilities) another = another || typeid(*a) == *exact;
    if (!another) {
      bool recorded = false;
      for (const std::type_info* t : _nullAbilitiesList) recorded = recorded || t == exact;
      if (!recorded) _nullAbilitiesList.push_back(exact);
    }
  }

  std::vector<IAbility<U>*> _abilities;
  std::unordered_map<const std::type_info*, Entry> _abilitiesDictionary;
  std::array<Recent, kRecentSets * kRecentWays> _recent{};
  // Room for the types a unit lacks (a box has no hit reaction, a bot no player
  // control): the first hit on it records them without allocating.
  std::vector<const std::type_info*> _nullAbilitiesList = [] {
    std::vector<const std::type_info*> v;
    v.reserve(16);
    return v;
  }();
  std::vector<IAbility<U>*> _addedPoolAbilities;
  std::vector<IAbility<U>*> _addedNewObjectAbilities;
  std::vector<IAbility<U>*> _initializeAbilitiesList;
};

}  // namespace Torvane::UnitFramework
