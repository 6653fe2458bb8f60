/*
 * Runs the frame loop and keeps the lists that decide which component code runs when. Each step
 * sets the clocks, then goes through hook phases, queued starts, fixed steps, component updates
 * and routines in a set order, and ends by carrying out queued destroys. A normal destroy request
 * therefore only queues the object, and its instance id is checked before the stored pointer is
 * used again. Exceptions from hooks and updates are logged, and the rest of the phase goes on.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxDestroyRounds = 8;
}  // namespace

Engine* Engine::Current() { return g_current; }

const char* PhaseName(FramePhase phase) {
  static constexpr const char* kNames[] = {"Input",         "ScheduledFixedUpdate", "FixedUpdate", "PhysicsStep",
                                           "PhysicsEvents", "ScheduledUpdate",      "Update",      "Animate",
                                           "ScheduledLateUpdate", "LateUpdate",     "Tween",       "Draw"};
  static_assert(std::size(kNames) == static_cast<size_t>(FramePhase::Count));
  const auto i = static_cast<size_t>(phase);
  return i < std::size(kNames) ? kNames[i] : "?";
}

void Destroy(Object* object, float delaySeconds) {
  if (Engine* engine = Engine::Current()) engine->Destroy(object, delaySeconds);
}

Engine::Engine(EngineSettings settings) : _settings(std::move(settings)) {
  // Engines can nest: the destructor restores this pointer, so they must be destroyed in the
  // reverse order of their creation.
  _previous = g_current;
  g_current = this;
  Time::s = Time::State{};
  Time::s.fixedDeltaTime = _settings.fixedDeltaTime;
  for (auto& list : _updateLists) list.reserve(256);
  _pendingStarts.reserve(256);
  _startBatch.reserve(256);
  _destroyQueue.reserve(64);
  _destroyBatch.reserve(64);
  _routines.SetErrorSink([](std::exception_ptr error, int32_t owner) { Log::Exception(error, Object::FindById(owner)); });
  _scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  Shutdown();
  // Done while this engine is still current, because component destructors reach the update lists
  // and routines through Engine::Current().
  _scenes.reset();
  g_current = _previous;
}

void Engine::Shutdown() {
  if (_shuttingDown) return;
  _shuttingDown = true;
  try {
    ApplicationQuitting.Invoke();
  } catch (...) {
    Log::CurrentException();
  }
  _scenes->UnloadAll();
  // With _shuttingDown set, delayed destroys count as due whatever their time.
  ProcessDestroys();
  _routines.StopAll();
}

int Engine::AddHook(FramePhase phase, Hook hook, int order) {
  auto& list = _hooks[static_cast<size_t>(phase)];
  // Each entry has its own heap block, so the hook being run stays at its address when it adds
  // another and the vector grows.
  auto entry = std::make_unique<HookEntry>(HookEntry{_nextHookId++, order, std::move(hook)});
  int id = entry->id;
  // Stable: equal orders keep the order they were added in.
  auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const auto& e) { return o < e->order; });
  list.insert(at, std::move(entry));
  return id;
}

// Only marks the entry, since a hook may remove itself while it runs. RunHooks erases marked
// entries later, when no hook of any phase is running.
void Engine::RemoveHook(int id) {
  for (auto& list : _hooks)
    for (auto& entry : list)
      if (entry->id == id) entry->removed = true;
}

void Engine::RunHooks(FramePhase phase) {
  auto& list = _hooks[static_cast<size_t>(phase)];
  if (_hookDepth == 0) std::erase_if(list, [](const auto& e) { return e->removed; });
  ++_hookDepth;
  for (size_t i = 0; i < list.size(); ++i) {
    HookEntry* entry = list[i].get();
    if (entry->removed) continue;
    try {
      entry->hook();
    } catch (...) {
      Log::CurrentException();
    }
  }
  --_hookDepth;
}

void Engine::RegisterUpdates(Component& c) {
  for (int k = 0; k < 3; ++k) {
    // Bit k of the mask selects list k: a mask of 5 puts the component in lists 0 and 2. A slot
    // already held is kept, so a second registration adds nothing.
    if (!(c._updateMask & (1u << k)) || c._updateSlot[k] >= 0) continue;
    c._updateSlot[k] = static_cast<int32_t>(_updateLists[k].size());
    _updateLists[k].push_back(&c);
  }
}

void Engine::UnregisterUpdates(Component& c) {
  for (int k = 0; k < 3; ++k) {
    int32_t slot = c._updateSlot[k];
    if (slot < 0) continue;
    auto& list = _updateLists[k];
    // The last entry fills the gap, which takes constant time but does not keep the order:
    // removing B from A B C D leaves A D C, and D's slot becomes 1. If `c` is itself the last, its
    // slot is written once more, so the reset to -1 must come after that.
    Component* last = list.back();
    list[static_cast<size_t>(slot)] = last;
    last->_updateSlot[k] = slot;
    list.pop_back();
    c._updateSlot[k] = -1;
  }
}

void Engine::QueueStart(Component& c) {
  if (c._startQueued) return;
  c._startQueued = true;
  // The id goes along because the component may be deleted before its turn, when the pointer can
  // no longer be followed.
  _pendingStarts.emplace_back(&c, c.GetInstanceID());
}

void Engine::RunPendingStarts() {
  // Start may enable further components; their Starts run in the same call.
  for (int round = 0; round < 16 && !_pendingStarts.empty(); ++round) {
    // Swapping lets Start queue more components without touching the vector being walked, and both
    // buffers keep their capacity. Whatever is left after 16 rounds waits for the next call.
    _startBatch.swap(_pendingStarts);
    for (auto [component, id] : _startBatch)
      if (Object::IsAlive(id)) component->CallStart();
    _startBatch.clear();
  }
}

void Engine::RunComponentUpdates(int k) {
  // Index walk with the count re-read: the same rule as the game's scheduler.
  auto& list = _updateLists[k];
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    try {
      if (k == kFrameList)
        c->Update();
      else if (k == kLateList)
        c->LateUpdate();
      else
        c->FixedUpdate();
    } catch (...) {
      Log::CurrentException(c);
    }
  }
}

void Engine::FixedSteps(double scaledDelta) {
  const double fixed = _settings.fixedDeltaTime;
  // The most steps one frame may take, rounded up: a maximum of 0.33 s with steps of 0.02 s gives
  // 17.
  const int maxSteps = std::max(1, static_cast<int>(std::ceil(_settings.maximumDeltaTime / fixed)));
  // Time short of a full step carries over: with 0.02 s steps, an empty accumulator and a 0.05 s
  // frame give two steps and leave 0.01 s.
  _accumulator += scaledDelta;
  int steps = 0;
  // The small tolerance keeps a 0.02 s frame at exactly one 0.02 s step.
  while (_accumulator + 1e-7 >= fixed && steps < maxSteps) {
    Time::s.inFixedStep = true;
    Time::s.fixedTime += fixed;
    FixedStep();
    Time::s.inFixedStep = false;
    _accumulator -= fixed;
    ++steps;
  }
  // Once the cap is reached, a backlog above one step is cut to one step, so slow frames do not
  // pile up ever more physics work.
  if (steps == maxSteps && _accumulator > fixed) _accumulator = fixed;
  // A step taken within the tolerance can leave the remainder just below zero.
  if (_accumulator < 0.0) _accumulator = 0.0;
}

// One physics step's phases, in order.
void Engine::FixedStep() {
  RunHooks(FramePhase::ScheduledFixedUpdate);
  RunComponentUpdates(kFixedList);
  RunHooks(FramePhase::FixedUpdate);
  RunHooks(FramePhase::PhysicsStep);
  RunHooks(FramePhase::PhysicsEvents);
}

void Engine::Step(float deltaSeconds) {
  // The negated test turns NaN into zero as well as negative values.
  if (!(deltaSeconds >= 0.0f)) deltaSeconds = 0.0f;
  deltaSeconds = std::min(deltaSeconds, _settings.maximumDeltaTime);

  Time::State& t = Time::s;
  t.frameCount++;
  t.fixedDeltaTime = _settings.fixedDeltaTime;
  t.unscaledDeltaTime = deltaSeconds;
  t.deltaTime = deltaSeconds * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += deltaSeconds;
  RoutineScheduler::Clock& clock = _routines.GetClock();
  clock.scaledTime = t.time;
  clock.realTime = t.unscaledTime;
  clock.frame = t.frameCount;

  // The frame, phase by phase (see the list in Engine.h).
  RunHooks(FramePhase::Input);
  // Starts run here so that components switched on earlier are started before the fixed steps, and
  // again after those steps for components that physics code switched on.
  RunPendingStarts();
  FixedSteps(t.deltaTime);  // FixedStep() as often as the accumulator allows

  RunPendingStarts();
  RunHooks(FramePhase::ScheduledUpdate);
  RunComponentUpdates(kFrameList);
  RunHooks(FramePhase::Update);
  _routines.TickFrame();

  RunHooks(FramePhase::Animate);

  RunHooks(FramePhase::ScheduledLateUpdate);
  RunComponentUpdates(kLateList);
  RunHooks(FramePhase::LateUpdate);

  RunHooks(FramePhase::Tween);

  RunHooks(FramePhase::Draw);
  _routines.TickEndOfFrame();
  // Last in the frame, so queued objects still exist for the draw hooks and end-of-frame routines.
  ProcessDestroys();
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames && !_quitRequested; ++i) Step(_settings.fixedDeltaTime);
}

void Engine::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0.0f) {
    // Nothing is marked yet; the object lives on as usual until the time is reached, and the id
    // shows then whether it still exists.
    _delayedDestroys.push_back({object, object->GetInstanceID(), Time::TimeAsDouble() + delaySeconds});
    return;
  }
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    if (g->_destroying) return;
    g->MarkDestroyingRecursive();
  } else {
    // Components carry no _destroying mark, so a repeated request is found by searching the queue.
    int32_t id = object->GetInstanceID();
    for (const PendingDestroy& p : _destroyQueue)
      if (p.id == id) return;
  }
  _destroyQueue.push_back({object, object->GetInstanceID()});
}

void Engine::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    g->MarkDestroyingRecursive();
    // Holds the tree alive through the two calls below; it is deleted only when this function
    // returns.
    std::unique_ptr<GameObject> owned = g->Detach();
    g->UpdateActivity();         // OnDisable down the tree, routines stopped
    g->CallDestroyRecursive();   // then OnDestroy
    if (!owned) Log::Error("Destroyed an object that nothing owned", g);
    return;  // `owned` deletes the tree here
  }
  auto* c = dynamic_cast<Component*>(object);
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject", c);
    return;
  }
  c->CallDestroy();
  GameObject* owner = c->_gameObject;
  auto& list = owner->_components;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    owner->ComponentsChanged();  // also for look-ups made while the component goes
    list.erase(it);
    owner->ComponentsChanged();
  }
}

void Engine::ProcessDestroys() {
  if (!_delayedDestroys.empty()) {
    double now = Time::TimeAsDouble();
    for (size_t i = 0; i < _delayedDestroys.size();) {
      if (_delayedDestroys[i].at <= now + 1e-6 || _shuttingDown) {
        // Copied first, because the last entry then overwrites this place. The index stays where
        // it is so that the moved entry is checked too.
        DelayedDestroy d = _delayedDestroys[i];
        _delayedDestroys[i] = _delayedDestroys.back();
        _delayedDestroys.pop_back();
        if (Object::IsAlive(d.id)) Destroy(d.object);
      } else {
        ++i;
      }
    }
  }
  // OnDestroy may destroy more; a few rounds settle it.
  for (int round = 0; round < kMaxDestroyRounds && !_destroyQueue.empty(); ++round) {
    // Requests made by OnDestroy land in the other vector and form the next round; after the last
    // round they wait for the next call. The id check matters within a batch too, since an earlier
    // entry may have deleted a later one.
    _destroyBatch.swap(_destroyQueue);
    for (const PendingDestroy& p : _destroyBatch)
      if (Object::IsAlive(p.id)) DestroyImmediate(p.object);
    _destroyBatch.clear();
  }
}

}  // namespace engine
