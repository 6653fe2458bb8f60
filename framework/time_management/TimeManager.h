#pragma once
// The one frame-update scheduler of the game. Objects that need per-frame,
// late-frame or physics-step work register here (usually only while they are
// active) instead of each receiving engine callbacks; the scheduler walks its
// three lists in three engine phases of its own (ScheduledFixedUpdate,
// ScheduledUpdate, ScheduledLateUpdate), so its place in the frame is fixed. It
// also owns the global time scale, the product of the registered modifiers.
//
// Created on first use (or placed in a scene), kept across scene loads, one per
// application. After application quit has begun, registration is ignored and
// Instance() is null.
#include <vector>

#include "engine/core/Component.h"
#include "framework/time_management/ApplicationRun.h"
#include "framework/time_management/IFixedUpdatable.h"
#include "framework/time_management/ILateUpdatable.h"
#include "framework/time_management/ITimeScaleModifier.h"
#include "framework/time_management/IUpdatable.h"
#include "framework/time_management/SceneComponentsList.h"

namespace engine {
class Engine;
}

namespace Torvane::TimeManagement {

class TimeManager final : public engine::Component {
 public:
  TimeManager();
  ~TimeManager() override;

  /// True until the application begins to quit.
  static bool IsRunning();
  /// The live scheduler, found or created on first use; null once quit has begun
  /// (or when no engine runs).
  static TimeManager* Instance();

  static void AddUpdatable(IUpdatable* updatable);
  static void RemoveUpdatable(IUpdatable* updatable);
  static void AddLateUpdatable(ILateUpdatable* updatable);
  static void RemoveLateUpdatable(ILateUpdatable* updatable);
  static void AddFixedUpdatable(IFixedUpdatable* updatable);
  static void RemoveFixedUpdatable(IFixedUpdatable* updatable);

  /// Appends a factor (twice if added twice) and recomputes the time scale.
  static void AddTimeScaleModifier(ITimeScaleModifier* modifier);
  /// Removes the first occurrence and recomputes the time scale.
  static void RemoveTimeScaleModifier(ITimeScaleModifier* modifier);

  const SceneComponentsList<IUpdatable>& Updatables() const { return _updatables; }
  const SceneComponentsList<ILateUpdatable>& LateUpdatables() const { return _lateUpdatables; }
  const SceneComponentsList<IFixedUpdatable>& FixedUpdatables() const { return _fixedUpdatables; }
  const std::vector<ITimeScaleModifier*>& Modifiers() const { return _modifiers; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Statics {
    ApplicationRun run;
    TimeManager* instance = nullptr;
  };
  static Statics& State();
  /// The recorded instance without creating one (removals never create).
  static TimeManager* Existing();
  void UpdateTimeScale();
  void AddDispatchHooks(engine::Engine& engine);
  void RemoveDispatchHooks();
  bool Dispatching() const;

  std::vector<ITimeScaleModifier*> _modifiers;
  SceneComponentsList<IUpdatable> _updatables;
  SceneComponentsList<IFixedUpdatable> _fixedUpdatables;
  SceneComponentsList<ILateUpdatable> _lateUpdatables;
  engine::Engine* _engine = nullptr;  // whose phases the dispatch hooks are in
  int _hooks[3] = {};
};

}  // namespace Torvane::TimeManagement
