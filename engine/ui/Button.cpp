/*
 * Turns pointer events into a pressed look, a listener call and two frame stamps. Down and up
 * drive _pressed, while the click arrives as its own event and goes through Click, which code may
 * also call directly. A change to _pressed or _interactable is followed by RefreshTint to keep the
 * look in step.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
const Vec4 kNormal{1.0f};
const Vec4 kPressed{0.78f, 0.78f, 0.82f, 1.0f};
const Vec4 kDisabled{0.62f, 0.62f, 0.62f, 0.6f};
}  // namespace

void Button::Awake() {
  if (!_target) _target = GetComponent<Graphic>();
  RefreshTint();
}

void Button::OnDisable() {
  _pressed = false;
  RefreshTint();
}

void Button::SetInteractable(bool v) {
  _interactable = v;
  if (!v) _pressed = false;
  RefreshTint();
}

// A stamp of 0 means it has not happened yet.
bool Button::Clicked() const { return _clickedFrame != 0 && _clickedFrame == Time::FrameCount(); }
bool Button::Released() const { return _releasedFrame != 0 && _releasedFrame == Time::FrameCount(); }

void Button::RefreshTint() {
  if (Graphic* g = _target.Get()) g->SetStateTint(!_interactable ? kDisabled : _pressed ? kPressed : kNormal);
}

void Button::Click() {
  if (!_interactable || !IsActiveAndEnabled()) return;
  // Stamped before the listeners run, so Clicked() already holds inside them.
  _clickedFrame = Time::FrameCount();
  _onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!_interactable) return;
  _pressed = true;
  RefreshTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  // A press cancelled by disabling the button leaves no release stamp.
  if (!_pressed) return;
  _pressed = false;
  _releasedFrame = Time::FrameCount();
  RefreshTint();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace engine
