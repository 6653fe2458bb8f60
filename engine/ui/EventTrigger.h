#pragma once
// Relays pointer events on its widget to listeners set up elsewhere (a drag-to-turn
// pad under the menu figure, a drop-down's opening).
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IScrollHandler {
 public:
  using PointerEvent = UiEvent<const PointerEventData&>;

  PointerEvent& PointerDown() { return _down; }
  PointerEvent& PointerUp() { return _up; }
  PointerEvent& PointerClick() { return _click; }
  PointerEvent& BeginDrag() { return _beginDrag; }
  /// Every move of a pointer pressed here; `delta` is the move.
  PointerEvent& Drag() { return _drag; }
  PointerEvent& EndDrag() { return _endDrag; }
  PointerEvent& Scroll() { return _scroll; }

  void OnPointerDown(const PointerEventData& e) override { _down.Invoke(e); }
  void OnPointerUp(const PointerEventData& e) override { _up.Invoke(e); }
  void OnPointerClick(const PointerEventData& e) override { _click.Invoke(e); }
  void OnBeginDrag(const PointerEventData& e) override { _beginDrag.Invoke(e); }
  void OnDrag(const PointerEventData& e) override { _drag.Invoke(e); }
  void OnEndDrag(const PointerEventData& e) override { _endDrag.Invoke(e); }
  void OnScroll(const PointerEventData& e) override { _scroll.Invoke(e); }

 private:
  PointerEvent _down, _up, _click, _beginDrag, _drag, _endDrag, _scroll;
};

}  // namespace engine
