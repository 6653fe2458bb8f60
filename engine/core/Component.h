#pragma once
// A behaviour attached to a GameObject. The engine calls its hooks:
//   Awake      once, when its object is first active in the hierarchy ("created")
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first frame update (after every Awake of that frame)
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, when it is destroyed (only if Awake ran)
// and, for components that ask for them with ReceiveEngineUpdates, Update /
// LateUpdate / FixedUpdate. An exception thrown from a hook is logged and the frame
// goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

namespace EngineUpdates {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t Frame = 1;
inline constexpr uint8_t Late = 2;
inline constexpr uint8_t Fixed = 4;
}  // namespace EngineUpdates

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& GetGameObject() const { return *_gameObject; }
  Transform& GetTransform() const;
  /// The engine of the scene its object lives in; null while the object is detached.
  /// Game code reaches the engine's systems through it (PhysicsWorld::Of(GetEngine())).
  Engine* GetEngine() const;
  /// Components are named after their object.
  const std::string& Name() const override;
  void SetName(std::string name) override;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const { return _on; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  /// Starts an engine routine owned by this component: it stops when the object is
  /// switched off or destroyed. Does nothing (and returns an empty handle) while
  /// the component is not active and enabled.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  /// Start-up order among the components of objects that switch on together (a scene
  /// being loaded, an instantiated tree): components with a negative order wake and
  /// enable before all others, lowest first; the rest keep hierarchy order.
  virtual int ExecutionOrder() const { return 0; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}

  /// Asks for engine per-frame callbacks (a mask of EngineUpdates); call in the
  /// constructor. Most game code registers with its own scheduler instead.
  void ReceiveEngineUpdates(uint8_t mask) { _updateMask = mask; }

 private:
  friend class GameObject;
  friend class Engine;

  /// Brings the on/off state in line with the object's activity and `_enabled`.
  void Refresh();
  void CallAwake();
  void CallStart();
  void CallDestroy();

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _on = false;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroyed = false;
  uint8_t _updateMask = EngineUpdates::None;
  int32_t _updateSlot[3] = {-1, -1, -1};
};

}  // namespace engine
