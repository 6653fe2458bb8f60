#pragma once
// A virtual stick for touch play: press inside it and drag. MoveInput() is the
// offset of the pointer from the stick's centre as a world direction on the
// ground (x right, y 0, z up the screen), at most 1 long, and zero while the
// stick is not held. With no pointer on it, WASD / arrow keys and a gamepad's
// left stick steer it instead, so the same controls play on a desktop.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class RectTransform;

class OnScreenJoystick final : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  Vec3 MoveInput() const;
  float Horizontal() const { return MoveInput().x; }
  float Vertical() const { return MoveInput().z; }
  bool IsHeld() const { return _pointerId != kNoPointer; }

  /// The knob moved with the pointer (a child anchored at the stick's centre); may be null.
  RectTransform* Handle() const { return _handle; }
  void SetHandle(RectTransform* handle) { _handle = handle; }
  /// How far the knob travels, as a share of the stick's radius.
  float HandleRange() const { return _handleRange; }
  void SetHandleRange(float v) { _handleRange = v; }
  /// Offsets below this share of the radius read as zero.
  float DeadZone() const { return _deadZone; }
  void SetDeadZone(float v) { _deadZone = v; }
  bool KeyboardAndGamepad() const { return _keyboardAndGamepad; }
  void SetKeyboardAndGamepad(bool v) { _keyboardAndGamepad = v; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  static constexpr int kNoPointer = -1000;
  void Track(Vec2 screenPoint);
  void PlaceHandle();

  friend void RegisterUiComponents(class ComponentRegistry& registry);
  RectTransform* _handle = nullptr;
  float _handleRange = 1.0f;
  float _deadZone = 0.0f;
  bool _keyboardAndGamepad = true;
  int _pointerId = kNoPointer;
  Vec2 _input{0.0f};
};

}  // namespace engine
