#pragma once
// One pointer (the mouse or a finger) as widgets see it, and the interfaces a
// component implements to hear about presses, releases, clicks and drags.
#include "engine/math/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  /// -1 for the mouse, else the finger id.
  int pointerId = -1;
  /// Screen pixels, origin bottom-left, y up.
  Vec2 position{0.0f};
  /// Movement since the previous event of this pointer.
  Vec2 delta{0.0f};
  Vec2 pressPosition{0.0f};
  /// Wheel amount for scroll events.
  Vec2 scrollDelta{0.0f};
  bool dragging = false;
  /// The object the press went to.
  GameObject* pointerPress = nullptr;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
/// A press and release on the same widget.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& e) = 0;
};

}  // namespace engine
