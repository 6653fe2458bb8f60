/*
 * Polls the screen on the fixed tick and reports differences from the last values it stored. One
 * instance registers itself in Awake and survives scene loads; enabling takes fresh baselines and
 * joins the tick, disabling leaves it. A tick sends at most one event, because each detected
 * change returns before the next check.
 */
#include "game/shell/MonitoringOrientation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/time_management/TimeManager.h"
#include "game/core/EventManager.h"
#include "game/core/events/ChangeOrientationEvent.h"

namespace Kelvash::Utils {

using engine::DeviceOrientation;
using engine::Screen;
using engine::ScreenOrientation;
using Torvane::TimeManagement::TimeManager;

MonitoringOrientation* MonitoringOrientation::_instance = nullptr;

namespace {
engine::Vec2 ScreenSize() { return engine::Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())); }
}  // namespace

void MonitoringOrientation::Awake() {
  if (_instance && _instance != this) {
    // Keeps OnEnable from putting the surplus copy on the fixed tick.
    _duplicate = true;
    engine::Destroy(this);
    return;
  }
  _instance = this;
  if (engine::Engine* e = GetEngine()) e->Scenes().DontDestroyOnLoad(GetGameObject());
  Screen::FocusChanged().Add<&MonitoringOrientation::OnFocusChanged>(this);
}

void MonitoringOrientation::OnEnable() {
  if (_duplicate) return;
  // Baselines are renewed on each enable, so changes made while disabled are not reported by the
  // next tick.
  _orientation = Screen::GetDeviceOrientation();
  _screenOrientation = Screen::Orientation();
  _resolution = ScreenSize();
  TimeManager::AddFixedUpdatable(this);
}

void MonitoringOrientation::OnDisable() { TimeManager::RemoveFixedUpdatable(this); }

void MonitoringOrientation::OnDestroy() {
  // A destroyed duplicate must not clear the pointer of the surviving instance.
  if (_instance != this) return;
  _instance = nullptr;
  Screen::FocusChanged().Remove<&MonitoringOrientation::OnFocusChanged>(this);
}

void MonitoringOrientation::Notify() {
  if (_eventManager) _eventManager->Send<ChangeOrientationEvent>();
}

void MonitoringOrientation::OnFocusChanged(bool focused) {
  if (focused && IsActiveAndEnabled()) Notify();
}

void MonitoringOrientation::OnFixedUpdate() {
  engine::Vec2 size = ScreenSize();
  if (size != _resolution) {
    // The orientation fields stay untouched here, so a rotation that also resizes the screen can
    // send again on the next tick.
    _resolution = size;
    Notify();
    return;
  }
  DeviceOrientation device = Screen::GetDeviceOrientation();
  bool upright = device == DeviceOrientation::Portrait || device == DeviceOrientation::PortraitUpsideDown ||
                 device == DeviceOrientation::FaceUp || device == DeviceOrientation::FaceDown;
  // Upright and flat poses are neither reported nor stored: going from one landscape side to
  // portrait and back to the same side sends nothing from this check.
  if (!upright && device != _orientation) {
    _orientation = device;
    Notify();
    return;
  }
  ScreenOrientation screen = Screen::Orientation();
  if (screen == ScreenOrientation::Portrait || screen == ScreenOrientation::PortraitUpsideDown ||
      screen == ScreenOrientation::AutoRotation)
    return;
  if (screen != _screenOrientation) {
    _screenOrientation = screen;
    Notify();
  }
}

}  // namespace Kelvash::Utils
