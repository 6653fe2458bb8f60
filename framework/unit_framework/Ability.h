#pragma once
// Base of every ability of a unit of class U. The unit constructs, initializes
// and disposes it; between initialization and disposal it is active exactly when
// no deactivator holds it off, and it switches its own work on in OnActivated and
// off in OnDeactivated (typically registering with the scheduler). Switching its
// object off holds it off; a deactivated ability holds off the abilities on its
// child objects (its inner abilities).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/lifetime_management/Lifetime.h"
#include "framework/time_management/ISceneComponent.h"
#include "framework/unit_framework/HierarchySearch.h"
#include "framework/unit_framework/IAbility.h"
#include "framework/unit_framework/IAbilityOption.h"

namespace Torvane::UnitFramework {

template <class U>
class Ability : public engine::Component, public virtual IAbility<U>, public virtual TimeManagement::ISceneComponent {
  TORVANE_LIFETIME_CLASS(Ability, void, IAbility<U>, IAbilityBase)

 public:
  engine::Event<IAbilityBase*>& Activated() override { return _activated; }
  engine::Event<IAbilityBase*>& Deactivated() override { return _deactivated; }
  bool IsActive() const override { return _isActive; }
  bool IsLifetimeInitialized() const override { return _isLifetimeInitialized; }
  bool IsConstructed() const { return _isConstructed; }
  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }
  engine::Component& AbilityComponent() override { return *this; }

  /// The owning unit, or null before construction (and for a pool copy between units).
  U* Unit() const { return _unit; }
  /// The sibling ability of type T, through the unit's cached look-up.
  template <class T>
  T* GetAbility() const {
    return _unit ? _unit->template GetAbility<T>() : nullptr;
  }

  void AddDeactivator(const engine::Object* holder) override {
    if (!holder) return;
    const int32_t id = holder->GetInstanceID();
    for (int32_t d : _deactivatorIds)
      if (d == id) return;
    _deactivators.push_back(holder);
    _deactivatorIds.push_back(id);
    if (_isLifetimeInitialized && _isConstructed) UpdateState();
  }
  void RemoveDeactivator(const engine::Object* holder) override {
    if (!holder) return;
    const int32_t id = holder->GetInstanceID();
    for (size_t i = 0; i < _deactivatorIds.size(); ++i) {
      if (_deactivatorIds[i] != id) continue;
      _deactivators.erase(_deactivators.begin() + static_cast<std::ptrdiff_t>(i));
      _deactivatorIds.erase(_deactivatorIds.begin() + static_cast<std::ptrdiff_t>(i));
      if (_isLifetimeInitialized && _isConstructed) UpdateState();
      return;
    }
  }
  int DeactivatorsCount() const { return static_cast<int>(_deactivators.size()); }
  /// Appends the current deactivators.
  void GetDeactivators(std::vector<const engine::Object*>& out) const {
    out.insert(out.end(), _deactivators.begin(), _deactivators.end());
  }
  const std::vector<IAbility<U>*>& InnerAbilities() const { return _innerAbilities; }

  // ---- options ----
  IAbilityOption* ActiveOption() const { return _activeOption; }
  template <class T>
  void EnableOption(int32_t priority) {
    if (_activeOption) {
      if (priority < _activeOption->EnablerPriority()) return;
      if (typeid(*_activeOption) == typeid(T)) return;
      _activeOption->SetEnablerPriority(0);
      _activeOption = nullptr;
    }
    for (IAbilityOption* option : _innerOptions)
      if (dynamic_cast<T*>(option)) {
        _activeOption = option;
        option->SetEnablerPriority(priority);
        return;
      }
  }
  void DisableOptions(int32_t priority) {
    if (_activeOption && priority >= _activeOption->EnablerPriority()) {
      _activeOption->SetEnablerPriority(0);
      _activeOption = nullptr;
    }
  }
  void DisablePrioritOption() {
    if (_activeOption) _activeOption->SetEnablerPriority(0);
  }

  // ---- steps the unit drives ----
  void AbilityConstruct(U* unit) override {
    if (unit) _unitId = unit->GetInstanceID();
    if (!_unit) {
      _unit = unit;
    } else if (_unit != unit) {
      if (_isLifetimeInitialized)
        engine::Log::Error("An initialized ability cannot change its unit", this);
      else
        _unit = unit;
    }
    _innerAbilities.clear();
    _innerAbilityIds.clear();
    _scratch.clear();
    GetComponentsInActiveChildren(GetGameObject(), _scratch);
    for (IAbility<U>* a : _scratch)
      if (&a->AbilityComponent().GetGameObject() != &GetGameObject()) {
        _innerAbilities.push_back(a);
        _innerAbilityIds.push_back(a->AbilityComponent().GetInstanceID());
      }
    _innerOptions.clear();
    GetComponentsInActiveChildren(GetGameObject(), _innerOptions);
    if (!_isConstructed) {
      Construct();
      _isConstructed = true;
    }
  }

  void AbilityInitialize(U* unit) override {
    if (_isLifetimeInitialized) {
      engine::Log::Error("Ability initialized twice", this);
      return;
    }
    if (!unit || unit != _unit) {
      engine::Log::Error("Ability initialized with a unit that is not its own", this);
      return;
    }
    Initialize();
    _isLifetimeInitialized = true;
    // Perceivers hear of it now, while it is still inactive.
    LifetimeManagement::Lifetime::OnInitialized(this);
    _canUpdateState = true;
    if (GetGameObject().ActiveInHierarchy())
      UpdateState();
    else
      AddDeactivator(&GetGameObject());
  }

  void AbilityDispose(U* unit) override {
    if (!_isLifetimeInitialized) return;
    if (!unit || unit != _unit) {
      engine::Log::Error("Ability disposed with a unit that is not its own", this);
      return;
    }
    if (_isActive) {
      _isActive = false;
      OnDeactivated();
    }
    _deactivators.clear();
    _deactivatorIds.clear();
    _isLifetimeInitialized = false;
    LifetimeManagement::Lifetime::OnDisposed(this);
    Dispose();
    if (_isActive) {
      _isActive = false;
      _deactivated.Invoke(this);
    }
    _canUpdateState = false;
    _isLifetimeInitialized = false;
  }

  void ClearUnit() override {
    _unit = nullptr;
    _isLifetimeInitialized = false;
  }

 protected:
  virtual void Construct() {}
  virtual void Initialize() {}
  virtual void Dispose() {}
  virtual void Destroy() {}
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}

  void OnEnable() final {
    if (_isLifetimeInitialized) RemoveDeactivator(&GetGameObject());
  }
  void OnDisable() final {
    if (_isLifetimeInitialized) AddDeactivator(&GetGameObject());
  }
  void OnDestroy() final {
    if (_isLifetimeInitialized) {
      // Let it switch its work off first: the scheduler and event sources hold
      // plain pointers to it and must not call a destroyed object.
      if (_isActive) {
        _isActive = false;
        OnDeactivated();
      }
      _isLifetimeInitialized = false;
      LifetimeManagement::Lifetime::OnDisposed(this);
      Dispose();
    }
    // A unit that outlives this ability must not keep reaching it.
    if (_unit && engine::Object::IsAlive(_unitId)) _unit->ForgetDestroyedAbility(this);
    Destroy();
    LifetimeManagement::Lifetime::OnDestroyed(this);
  }

 private:
  void UpdateState() {
    if (!_canUpdateState) return;
    if (!_isConstructed) {
      engine::Log::Error("Ability is not initialized completely", this);
      return;
    }
    const bool wasActive = _isActive;
    _isActive = _deactivators.empty();
    const engine::Object* self = &GetTransform();
    for (size_t i = 0; i < _innerAbilities.size(); ++i) {
      // An inner ability destroyed before its parent (a child object removed on its
      // own, or a scene unloading) is skipped rather than reached through a dead pointer.
      if (!engine::Object::IsAlive(_innerAbilityIds[i])) continue;
      if (_isActive)
        _innerAbilities[i]->RemoveDeactivator(self);
      else
        _innerAbilities[i]->AddDeactivator(self);
    }
    if (_isActive == wasActive) return;
    if (_isActive) {
      OnActivated();
      _activated.Invoke(this);
    } else {
      OnDeactivated();
      _deactivated.Invoke(this);
    }
  }

  template <class T>
  static std::vector<T> ReservedVector(size_t capacity) {
    std::vector<T> v;
    v.reserve(capacity);
    return v;
  }

  U* _unit = nullptr;
  int32_t _unitId = 0;  // to tell whether the unit still exists
  bool _isConstructed = false;
  bool _isLifetimeInitialized = false;
  bool _isActive = false;
  bool _canUpdateState = false;
  engine::Event<IAbilityBase*> _activated;
  engine::Event<IAbilityBase*> _deactivated;
  // Room for the usual holders (the object itself, a stun, a strike, a dash) so
  // that holding an ability off in a fight allocates nothing.
  std::vector<const engine::Object*> _deactivators = ReservedVector<const engine::Object*>(4);
  std::vector<int32_t> _deactivatorIds = ReservedVector<int32_t>(4);
  std::vector<IAbility<U>*> _innerAbilities;
  std::vector<int32_t> _innerAbilityIds;  // instance ids, to tell whether each still exists
  std::vector<IAbility<U>*> _scratch;
  std::vector<IAbilityOption*> _innerOptions;
  IAbilityOption* _activeOption = nullptr;
};

}  // namespace Torvane::UnitFramework
