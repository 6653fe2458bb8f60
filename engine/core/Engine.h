#pragma once
// The engine: owns the scenes, the routines and the per-frame lists, and steps one
// frame at a time. The frame's order reads in one place, Step(), and every phase
// in it has a name (FramePhase, in frame order):
//
//   Input                 hooks (the input module reads events); pending Starts
//   fixed steps           while the accumulator allows, each:
//     ScheduledFixedUpdate  the update scheduler's physics-step dispatch
//     (components)          component FixedUpdate
//     FixedUpdate           hooks
//     PhysicsStep           hooks: the physics world steps
//     PhysicsEvents         hooks: contacts and triggers are dispatched
//   (pending Starts)
//   ScheduledUpdate       the update scheduler's frame dispatch
//   (components)          component Update (the input driver)
//   Update                hooks (service ticks), then routines waiting for the
//                         next frame or for time
//   Animate               hooks (animators evaluate and fire clip events)
//   ScheduledLateUpdate   the update scheduler's late dispatch
//   (components)          component LateUpdate
//   LateUpdate            hooks (the pool's end-of-frame work)
//   Tween                 hooks (tweens advance)
//   Draw                  hooks (3D, then UI), routines waiting for the end of
//                         the frame, then deferred destruction
//
// The scheduler's dispatch is a phase of its own, not one component among the
// others, so adding or removing components never moves it relative to them.
// Modules plug into a phase with AddHook. Exceptions from any callback are logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

class Component;
class GameObject;
class Object;

enum class FramePhase : uint8_t {
  Input,
  ScheduledFixedUpdate,
  FixedUpdate,
  PhysicsStep,
  PhysicsEvents,
  ScheduledUpdate,
  Update,
  Animate,
  ScheduledLateUpdate,
  LateUpdate,
  Tween,
  Draw,
  Count
};

/// The phase's name as written above ("ScheduledUpdate"), for logs and benchmarks.
const char* PhaseName(FramePhase phase);

struct EngineSettings {
  bool headless = true;
  /// Seconds per physics step.
  float fixedDeltaTime = 0.02f;
  /// Longest frame the clock accepts (windowed runs), seconds.
  float maximumDeltaTime = 0.1f;
  /// Folder with scenes, prefabs and settings; empty: found by ContentPaths.
  std::string contentDir;
  /// Folder for the player's data (the key-value store).
  std::string dataDir;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this run (the most recently made one still alive).
  static Engine* Current();

  /// Advances one frame of `deltaSeconds` unscaled time (clamped to the maximum).
  void Step(float deltaSeconds);
  /// Runs `frames` frames of the fixed delta; for tests and headless runs.
  void StepFrames(int frames);

  const EngineSettings& Settings() const { return _settings; }
  bool IsHeadless() const { return _settings.headless; }
  SceneManager& Scenes() { return *_scenes; }
  /// Engine routines (owned by components) and timing-scheduler routines (owner 0).
  RoutineScheduler& Routines() { return _routines; }

  using Hook = std::function<void()>;
  /// Adds a callback to a phase; lower `order` runs first. Returns an id for RemoveHook.
  int AddHook(FramePhase phase, Hook hook, int order = 0);
  void RemoveHook(int id);

  /// Destroys the object at the end of this frame (or after `delaySeconds` of scaled time).
  void Destroy(Object* object, float delaySeconds = 0.0f);
  /// Destroys at once; for the engine's own use (scene unloads, shut-down).
  void DestroyImmediate(Object* object);

  /// Asks the main loop to stop after this frame.
  void Quit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }
  /// Announces application quit, unloads every scene and stops all routines. Idempotent.
  void Shutdown();
  bool IsShuttingDown() const { return _shuttingDown; }

  /// Raised once when the application begins to quit, before anything is destroyed.
  Event<> ApplicationQuitting;
  /// Raised when an object's layer changes.
  Event<GameObject&> LayerChanged;

  size_t PendingDestroyCount() const { return _destroyQueue.size() + _delayedDestroys.size(); }

 private:
  friend class Component;

  struct HookEntry {
    int id;
    int order;
    Hook hook;
    bool removed = false;
  };
  struct PendingDestroy {
    Object* object;
    int32_t id;
  };
  struct DelayedDestroy {
    Object* object;
    int32_t id;
    double at;
  };

  // The three lists of components that asked for engine updates.
  enum ComponentList { kFrameList = 0, kLateList = 1, kFixedList = 2 };

  void RunHooks(FramePhase phase);
  void RunComponentUpdates(int list);
  void FixedStep();
  void RunPendingStarts();
  void ProcessDestroys();
  void FixedSteps(double scaledDelta);

  void RegisterUpdates(Component& c);
  void UnregisterUpdates(Component& c);
  void QueueStart(Component& c);

  EngineSettings _settings;
  std::unique_ptr<SceneManager> _scenes;
  RoutineScheduler _routines;
  // unique_ptr: a hook may add hooks while it runs without moving the running one.
  std::vector<std::unique_ptr<HookEntry>> _hooks[static_cast<size_t>(FramePhase::Count)];
  int _hookDepth = 0;
  std::vector<Component*> _updateLists[3];
  std::vector<std::pair<Component*, int32_t>> _pendingStarts;
  std::vector<std::pair<Component*, int32_t>> _startBatch;
  std::vector<PendingDestroy> _destroyQueue;
  std::vector<PendingDestroy> _destroyBatch;
  std::vector<DelayedDestroy> _delayedDestroys;
  double _accumulator = 0.0;
  int _nextHookId = 1;
  bool _quitRequested = false;
  bool _shuttingDown = false;
  Engine* _previous = nullptr;
};

/// Destroys through the current engine (see Engine::Destroy).
void Destroy(Object* object, float delaySeconds = 0.0f);

}  // namespace engine
