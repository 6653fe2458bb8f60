/*
 * Merges a pointer press and a polled key or pad button into one pressed state kept in two flags.
 * Press and Release stamp the current frame number, and Clicked and Released compare that stamp
 * with the running frame, so nothing has to clear it. Enabled buttons share one list, each
 * remembering its own index in it.
 */
#include "engine/ui/OnScreenButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
std::vector<OnScreenButton*>& List() {
  static std::vector<OnScreenButton*> list;
  return list;
}
}  // namespace

const std::vector<OnScreenButton*>& OnScreenButton::All() { return List(); }

bool OnScreenButton::Clicked() const { return _clickedFrame != 0 && _clickedFrame == Time::FrameCount(); }
bool OnScreenButton::Released() const { return _releasedFrame != 0 && _releasedFrame == Time::FrameCount(); }

void OnScreenButton::OnEnable() {
  if (_slot < 0) {
    _slot = static_cast<int32_t>(List().size());
    List().push_back(this);
  }
  RefreshLook();
}

void OnScreenButton::OnDisable() {
  if (_slot >= 0) {
    auto& list = List();
    // The last button takes the freed slot and learns its new index, so removal needs no search
    // but changes the list's order. If this button is itself the last, it is written onto itself,
    // which is why _slot becomes -1 only afterwards.
    list[static_cast<size_t>(_slot)] = list.back();
    list[static_cast<size_t>(_slot)]->_slot = _slot;
    list.pop_back();
    _slot = -1;
  }
  _pointerDown = _deviceDown = false;
}

void OnScreenButton::Press() {
  // Callers set their flag after this call, so a key pressed while a finger already holds the
  // button gives no second click.
  if (!IsPressed()) _clickedFrame = Time::FrameCount();
}

void OnScreenButton::Release() {
  // Callers clear their flag first; the release counts only once neither source holds the button.
  if (!IsPressed()) _releasedFrame = Time::FrameCount();
  RefreshLook();
}

void OnScreenButton::OnPointerDown(const PointerEventData&) {
  Press();
  _pointerDown = true;
  RefreshLook();
}

void OnScreenButton::OnPointerUp(const PointerEventData&) {
  if (!_pointerDown) return;
  _pointerDown = false;
  Release();
}

void OnScreenButton::PollDevices() {
  bool down = (_key != KeyCode::None && Input::GetKey(_key)) ||
              (_padButton != GamepadButton::Count && Input::GetGamepadButton(_padButton));
  bool pressedNow = (_key != KeyCode::None && Input::GetKeyDown(_key)) ||
                    (_padButton != GamepadButton::Count && Input::GetGamepadButtonDown(_padButton));
  // When pressedNow is true but down is not, both blocks run and click and release fall in the
  // same frame.
  if ((down || pressedNow) && !_deviceDown) {
    Press();
    _deviceDown = true;
    RefreshLook();
  }
  if (!down && _deviceDown) {
    _deviceDown = false;
    Release();
  }
}

void OnScreenButton::RefreshLook() {
  float alpha = IsPressed() ? _pressedAlpha : _idleAlpha;
  float shade = IsPressed() ? 0.85f : 1.0f;
  std::vector<Graphic*> graphics;
  GetGameObject().GetComponentsInChildren<Graphic>(graphics, true);
  for (Graphic* g : graphics) g->SetStateTint(Vec4(shade, shade, shade, alpha));
}

}  // namespace engine
