#pragma once
// An on-screen action button for touch play (attack, dash). Clicked() holds in the
// frame it is pressed, Released() in the frame it is let go; both can hold in one
// frame. It can also answer to a key and a gamepad button, for desktop play.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class OnScreenButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool Clicked() const;
  bool Released() const;
  bool IsPressed() const { return _pointerDown || _deviceDown; }

  /// KeyCode::None for no key.
  KeyCode Key() const { return _key; }
  void SetKey(KeyCode k) { _key = k; }
  /// Gamepad button that presses it too; GamepadButton::Count for none.
  GamepadButton PadButton() const { return _padButton; }
  void SetPadButton(GamepadButton b) { _padButton = b; }
  /// Opacity of its graphics at rest and while held.
  float IdleAlpha() const { return _idleAlpha; }
  void SetIdleAlpha(float v) { _idleAlpha = v; }
  float PressedAlpha() const { return _pressedAlpha; }
  void SetPressedAlpha(float v) { _pressedAlpha = v; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

  /// Reads the bound key and pad button; the UI calls this once per frame.
  void PollDevices();
  static const std::vector<OnScreenButton*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Press();
  void Release();
  void RefreshLook();

  KeyCode _key = KeyCode::None;
  GamepadButton _padButton = GamepadButton::Count;
  float _idleAlpha = 0.8f;
  float _pressedAlpha = 1.0f;
  bool _pointerDown = false;
  bool _deviceDown = false;
  uint64_t _clickedFrame = 0;
  uint64_t _releasedFrame = 0;
  int32_t _slot = -1;
};

}  // namespace engine
