#pragma once
// The touch area under the menu figure: dragging turns the figure about the
// vertical axis (0.3 degrees per pixel, against the drag), a short tap opens
// the skins window. Works with a mouse as well as with fingers.
#include "engine/core/Component.h"
#include "framework/time_management/IUpdatable.h"
#include "game/core/di/ContainerHooks.h"

class EventManager;

namespace engine {
class EventTrigger;
class Transform;
struct PointerEventData;
}  // namespace engine

namespace Kelvash::UI {

class RotationChar final : public engine::Component,
                           public Core::IInjectable,
                           public Torvane::TimeManagement::IUpdatable {
 public:
  static constexpr float kDegreesPerPixel = 0.3f;
  /// A press shorter than this (seconds) without a drag is a tap.
  static constexpr float kTapSeconds = 0.2f;

  engine::Transform* ObjRotation = nullptr;
  /// The pointer relay whose events drive this control (bound on creation).
  engine::EventTrigger* TouchArea = nullptr;

  void Inject(Core::ServiceScope& scope) override;
  void SetEventManager(EventManager* events) { _eventManager = events; }

  void OnDownPoiner(const engine::PointerEventData& e);
  void OnTouchPadPointerDrag(const engine::PointerEventData& e);
  void OnUpPointer(const engine::PointerEventData& e);

  void OnUpdate() override;
  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  EventManager* _eventManager = nullptr;
  float _time = 0.0f;
  bool _isRotation = false;
  bool _bound = false;
};

}  // namespace Kelvash::UI
