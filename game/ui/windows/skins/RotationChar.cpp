/*
 * Tells a tap from a drag between press and release. Start binds the three pointer handlers; a
 * press clears the state and switches on updates, which add up the time held, and the release
 * switches them off and decides. Updates therefore run only while the area is pressed.
 */
#include "game/ui/windows/skins/RotationChar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventTrigger.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/ChangeMainSceneScreenEvent.h"

namespace Kelvash::UI {

void RotationChar::Inject(Core::ServiceScope& scope) { _eventManager = scope.TryResolve<EventManager>(); }

void RotationChar::Start() {
  // _bound keeps a repeated Start from adding the listeners twice, which would turn the figure
  // twice per drag.
  if (!TouchArea || _bound) return;
  TouchArea->PointerDown().AddListener<&RotationChar::OnDownPoiner>(this);
  TouchArea->Drag().AddListener<&RotationChar::OnTouchPadPointerDrag>(this);
  TouchArea->PointerUp().AddListener<&RotationChar::OnUpPointer>(this);
  _bound = true;
}

// Disabling in mid-press may mean no release arrives, so the updates are stopped here too.
void RotationChar::OnDisable() { Torvane::TimeManagement::DisableUpdates(this); }

void RotationChar::OnDownPoiner(const engine::PointerEventData&) {
  _time = 0.0f;
  _isRotation = false;
  Torvane::TimeManagement::EnableUpdates(this);
}

void RotationChar::OnUpdate() { _time += engine::Time::DeltaTime(); }

void RotationChar::OnTouchPadPointerDrag(const engine::PointerEventData& e) {
  // A finger's own movement this frame when one is down, else the mouse's.
  float dx = engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).deltaPosition.x : e.delta.x;
  if (ObjRotation && dx != 0.0f) {
    engine::Vec3 euler = ObjRotation->EulerAngles();
    // A drag of 10 pixels to the right takes the angle from 90 to 87 degrees.
    euler.y -= kDegreesPerPixel * dx;
    ObjRotation->SetEulerAngles(euler);
  }
  // Set even when dx is 0, so a purely vertical drag does not count as a tap either.
  _isRotation = true;
}

void RotationChar::OnUpPointer(const engine::PointerEventData&) {
  Torvane::TimeManagement::DisableUpdates(this);
  if (_time < kTapSeconds && !_isRotation && _eventManager)
    _eventManager->Send(MainSceneScreen::ChangeMainSceneScreenEvent(MainSceneScreen::MainSceneScreenType::Skins));
}

}  // namespace Kelvash::UI
