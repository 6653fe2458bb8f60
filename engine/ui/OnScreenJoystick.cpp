/*
 * Turns one captured pointer into a stick vector and moves the knob to match. The first press
 * stores its pointer id, and only drags and the release of that id count until it is let go or the
 * component is disabled. While no pointer holds the stick, MoveInput reads keys or the gamepad
 * afresh on each call and leaves _input and the knob alone.
 */
#include "engine/ui/OnScreenJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Vec2 KeyboardAndPad() {
  Vec2 v(0.0f);
  if (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow)) v.x += 1.0f;
  if (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow)) v.x -= 1.0f;
  if (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow)) v.y += 1.0f;
  if (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow)) v.y -= 1.0f;
  // Diagonals are no faster than straight moves: D and W give (1, 1), which becomes about (0.71,
  // 0.71). Opposite keys cancel to zero, and then the gamepad stick is read.
  if (v.x != 0.0f || v.y != 0.0f) return glm::normalize(v);
  return Input::GamepadLeftStick();
}

}  // namespace

Vec3 OnScreenJoystick::MoveInput() const {
  Vec2 v = _input;
  if (!IsHeld() && _keyboardAndGamepad && IsActiveAndEnabled()) v = KeyboardAndPad();
  return Vec3(v.x, 0.0f, v.y);
}

void OnScreenJoystick::Track(Vec2 screenPoint) {
  const RectTransform* rt = GetComponent<RectTransform>();
  UiRect rect = rt ? rt->ScreenRect() : RectTransform::LayoutOf(GetGameObject()).rect;
  float radius = std::min(rect.Width(), rect.Height()) * 0.5f;
  // A rectangle without area would make the division below blow up, so it reads as no input.
  if (radius <= 0.0f) {
    _input = Vec2(0.0f);
    return;
  }
  Vec2 offset = (screenPoint - rect.Center()) / radius;
  float length = glm::length(offset);
  if (length > 1.0f) offset /= length;
  // Offsets past the dead zone are not rescaled: with 0.2, a length of 0.19 gives zero while 0.21
  // stays 0.21.
  _input = length < _deadZone ? Vec2(0.0f) : offset;
  PlaceHandle();
}

void OnScreenJoystick::PlaceHandle() {
  if (!_handle) return;
  // The knob's offsets are in the stick's own canvas units.
  UiLayout layout = RectTransform::LayoutOf(GetGameObject());
  // The rectangle is in screen pixels, so it is divided by the scale: 200 pixels across at scale 2
  // gives a radius of 50 units.
  float radius = std::min(layout.rect.Width(), layout.rect.Height()) * 0.5f / std::max(layout.scale, 1e-6f);
  _handle->SetAnchoredPosition(_input * radius * _handleRange);
}

void OnScreenJoystick::OnPointerDown(const PointerEventData& e) {
  if (IsHeld()) return;  // a second finger on the stick is ignored
  _pointerId = e.pointerId;
  Track(e.position);
}

void OnScreenJoystick::OnDrag(const PointerEventData& e) {
  if (e.pointerId == _pointerId) Track(e.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& e) {
  if (e.pointerId != _pointerId) return;
  _pointerId = kNoPointer;
  _input = Vec2(0.0f);
  PlaceHandle();
}

void OnScreenJoystick::OnDisable() {
  _pointerId = kNoPointer;
  _input = Vec2(0.0f);
  PlaceHandle();
}

}  // namespace engine
