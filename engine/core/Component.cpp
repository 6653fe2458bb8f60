/*
 * Drives a component through its life by comparing the state it should be in with the state it is
 * in and calling the hooks for the difference. Enabling and destruction both go through that
 * comparison, while flags keep Awake, Start and OnDestroy to one call each. Update lists, pending
 * starts and routines live in the engine, so switching off and teardown must also take the
 * component out of those.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
  // The update lists hold raw pointers, so a component deleted without CallDestroy must still
  // leave them here.
  if (Engine* engine = Engine::Current()) {
    engine->UnregisterUpdates(*this);
    engine->Routines().StopOwnedBy(GetInstanceID());
  }
}

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

Engine* Component::GetEngine() const {
  const Scene* scene = _gameObject ? _gameObject->GetScene() : nullptr;
  return scene ? scene->GetEngine() : nullptr;
}

const std::string& Component::Name() const { return _gameObject ? _gameObject->Name() : _name; }

void Component::SetName(std::string name) {
  if (_gameObject)
    _gameObject->SetName(std::move(name));
  else
    _name = std::move(name);
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  Refresh();
}

// Each hook is guarded: a throwing component must not stop its siblings.
#define KELVASH_GUARDED(call)  \
  try {                        \
    call;                      \
  } catch (...) {              \
    Log::CurrentException(this); \
  }

void Component::CallAwake() {
  if (_awoken) return;
  _awoken = true;
  KELVASH_GUARDED(Awake());
}

void Component::CallStart() {
  // Cleared before the checks, so a component switched off before its turn can be queued again
  // when it next comes on.
  _startQueued = false;
  if (_started || !_on) return;
  _started = true;
  KELVASH_GUARDED(Start());
}

void Component::CallDestroy() {
  if (_destroyed) return;
  // Set before Refresh, which then finds that the component should be off; it also ends a repeated
  // call made from one of the hooks.
  _destroyed = true;
  if (_gameObject) _gameObject->ComponentsChanged();  // look-ups by type pass over it from now on
  Refresh();  // OnDisable first, if it was on
  if (Engine* engine = Engine::Current()) engine->Routines().StopOwnedBy(GetInstanceID());
  if (_awoken) KELVASH_GUARDED(OnDestroy());
}

void Component::Refresh() {
  if (!_gameObject) return;
  bool shouldBeOn = _enabled && _gameObject->ActiveInHierarchy() && !_destroyed;
  if (shouldBeOn == _on) return;
  Engine* engine = Engine::Current();
  if (shouldBeOn) {
    CallAwake();
    // Awake may have switched things off again.
    if (!(_enabled && _gameObject->ActiveInHierarchy() && !_destroyed)) return;
    // Set before OnEnable runs: if that hook disables the component, the nested Refresh sees it as
    // on and switches it off with OnDisable.
    _on = true;
    if (engine) {
      engine->RegisterUpdates(*this);
      if (!_started) engine->QueueStart(*this);
    }
    KELVASH_GUARDED(OnEnable());
  } else {
    _on = false;
    if (engine) engine->UnregisterUpdates(*this);
    KELVASH_GUARDED(OnDisable());
  }
}

#undef KELVASH_GUARDED

RoutineHandle Component::StartRoutine(Routine routine) {
  Engine* engine = Engine::Current();
  if (!engine || !_gameObject || !_gameObject->ActiveInHierarchy()) {
    Log::Warning("A routine cannot start on an object that is switched off", this);
    return {};
  }
  return engine->Routines().Start(std::move(routine), GetInstanceID());
}

void Component::StopRoutine(RoutineHandle& handle) {
  handle.Stop();
  handle = {};
}

void Component::StopAllRoutines() {
  if (Engine* engine = Engine::Current()) engine->Routines().StopOwnedBy(GetInstanceID());
}

}  // namespace engine
