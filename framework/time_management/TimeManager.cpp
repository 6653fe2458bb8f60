#include "framework/time_management/TimeManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Torvane::TimeManagement {

namespace {

// Index walk with the count re-read before every call: entries added during the
// pass are reached, a removal moves the last entry into the gap (see
// SceneComponentsList). One failing object never stops the others.
template <class T, void (T::*Call)()>
void Dispatch(const SceneComponentsList<T>& list) {
  for (int i = 0; i < list.Count(); ++i) {
    T* entry = list[i];
    try {
      (entry->*Call)();
    } catch (...) {
      engine::Log::CurrentException(dynamic_cast<const engine::Object*>(entry));
    }
  }
}

TimeManager* FindInLoadedScenes(engine::Engine& engine) {
  engine::SceneManager& scenes = engine.Scenes();
  for (size_t s = 0; s < scenes.SceneCount(); ++s) {
    engine::Scene* scene = scenes.GetSceneAt(s);
    for (size_t r = 0; r < scene->RootCount(); ++r)
      if (auto* found = scene->Root(r)->GetComponentInChildren<TimeManager>()) return found;
  }
  return nullptr;
}

}  // namespace

TimeManager::TimeManager() = default;

TimeManager::~TimeManager() {
  RemoveDispatchHooks();
  Statics& s = State();
  if (s.instance == this) s.instance = nullptr;
}

// The three dispatches are engine phases of their own (ScheduledFixedUpdate,
// ScheduledUpdate, ScheduledLateUpdate): their place in the frame does not depend
// on where this component sits among the others.
void TimeManager::AddDispatchHooks(engine::Engine& engine) {
  if (_engine) return;
  _engine = &engine;
  _hooks[0] = engine.AddHook(engine::FramePhase::ScheduledUpdate, [this] {
    if (Dispatching()) Dispatch<IUpdatable, &IUpdatable::OnUpdate>(_updatables);
  });
  _hooks[1] = engine.AddHook(engine::FramePhase::ScheduledLateUpdate, [this] {
    if (Dispatching()) Dispatch<ILateUpdatable, &ILateUpdatable::OnLateUpdate>(_lateUpdatables);
  });
  _hooks[2] = engine.AddHook(engine::FramePhase::ScheduledFixedUpdate, [this] {
    if (Dispatching()) Dispatch<IFixedUpdatable, &IFixedUpdatable::OnFixedUpdate>(_fixedUpdatables);
  });
}

void TimeManager::RemoveDispatchHooks() {
  if (!_engine) return;
  for (int& id : _hooks) {
    _engine->RemoveHook(id);
    id = 0;
  }
  _engine = nullptr;
}

// Only the recorded scheduler, while its object is on, dispatches (a duplicate
// waiting for its end-of-frame destruction must not dispatch as well).
bool TimeManager::Dispatching() const { return State().instance == this && IsActiveAndEnabled(); }

TimeManager::Statics& TimeManager::State() {
  static Statics s;
  if (s.run.BeginIfNew()) s.instance = nullptr;
  return s;
}

bool TimeManager::IsRunning() {
  Statics& s = State();
  return s.run.Followed() != nullptr && !s.run.Quitting();
}

TimeManager* TimeManager::Existing() {
  if (!IsRunning()) return nullptr;
  return State().instance;
}

TimeManager* TimeManager::Instance() {
  if (!IsRunning()) return nullptr;
  Statics& s = State();
  if (s.instance) return s.instance;
  engine::Engine* engine = s.run.Followed();
  if (TimeManager* found = FindInLoadedScenes(*engine)) {
    s.instance = found;
    return found;
  }
  // Awake of the new component records it.
  engine::GameObject& object = engine::GameObject::Create("TimeManager");
  object.AddComponent<TimeManager>();
  return s.instance;
}

void TimeManager::Awake() {
  Statics& s = State();
  if (s.instance && s.instance != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  s.instance = this;
  if (engine::Engine* engine = GetEngine()) {
    engine->Scenes().DontDestroyOnLoad(GetGameObject());
    AddDispatchHooks(*engine);
  }
}

void TimeManager::OnDestroy() {
  RemoveDispatchHooks();
  Statics& s = State();
  if (s.instance == this) s.instance = nullptr;
}

void TimeManager::AddUpdatable(IUpdatable* updatable) {
  if (TimeManager* m = updatable ? Instance() : nullptr) m->_updatables.AddUnique(updatable);
}
void TimeManager::RemoveUpdatable(IUpdatable* updatable) {
  if (TimeManager* m = updatable ? Existing() : nullptr) m->_updatables.RemoveSwapBack(updatable);
}
void TimeManager::AddLateUpdatable(ILateUpdatable* updatable) {
  if (TimeManager* m = updatable ? Instance() : nullptr) m->_lateUpdatables.AddUnique(updatable);
}
void TimeManager::RemoveLateUpdatable(ILateUpdatable* updatable) {
  if (TimeManager* m = updatable ? Existing() : nullptr) m->_lateUpdatables.RemoveSwapBack(updatable);
}
void TimeManager::AddFixedUpdatable(IFixedUpdatable* updatable) {
  if (TimeManager* m = updatable ? Instance() : nullptr) m->_fixedUpdatables.AddUnique(updatable);
}
void TimeManager::RemoveFixedUpdatable(IFixedUpdatable* updatable) {
  if (TimeManager* m = updatable ? Existing() : nullptr) m->_fixedUpdatables.RemoveSwapBack(updatable);
}

// Modifiers are not tied to the running flag: after quit they still change the
// list of a scheduler that still exists, and do nothing otherwise.
void TimeManager::AddTimeScaleModifier(ITimeScaleModifier* modifier) {
  TimeManager* m = IsRunning() ? Instance() : State().instance;
  if (!m || !modifier) return;
  m->_modifiers.push_back(modifier);
  m->UpdateTimeScale();
}

void TimeManager::RemoveTimeScaleModifier(ITimeScaleModifier* modifier) {
  TimeManager* m = IsRunning() ? Instance() : State().instance;
  if (!m || !modifier) return;
  auto it = std::find(m->_modifiers.begin(), m->_modifiers.end(), modifier);
  if (it != m->_modifiers.end()) m->_modifiers.erase(it);
  m->UpdateTimeScale();
}

void TimeManager::UpdateTimeScale() {
  float scale = 1.0f;
  for (ITimeScaleModifier* modifier : _modifiers) scale *= modifier->TimeScale();
  engine::Time::SetTimeScale(scale);
}

}  // namespace Torvane::TimeManagement
