#pragma once
// Watches the screen's size and orientation (one per application, kept across
// scene loads) and sends ChangeOrientationEvent on the bus when either changes or
// the application regains focus, so layouts can refit.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Screen.h"
#include "framework/time_management/IFixedUpdatable.h"

class EventManager;

namespace Kelvash::Utils {

class MonitoringOrientation final : public engine::Component, public Torvane::TimeManagement::IFixedUpdatable {
 public:
  /// The bus the events go to (supplied by the scene's container).
  void SetEventManager(EventManager* eventManager) { _eventManager = eventManager; }
  static MonitoringOrientation* Instance() { return _instance; }

  int32_t GetInstanceID() const override { return engine::Component::GetInstanceID(); }
  void OnFixedUpdate() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Notify();
  void OnFocusChanged(bool focused);

  EventManager* _eventManager = nullptr;
  engine::DeviceOrientation _orientation = engine::DeviceOrientation::Unknown;
  engine::ScreenOrientation _screenOrientation = engine::ScreenOrientation::Unknown;
  engine::Vec2 _resolution{0.0f};
  bool _duplicate = false;
  static MonitoringOrientation* _instance;
};

}  // namespace Kelvash::Utils
