#pragma once
// A clickable widget. A click is a press and a release on the button; it calls the
// listeners once and reads Clicked() for that frame. Released() holds in the frame
// the press ends, wherever the pointer is let go. A button that is not
// interactable still catches pointers but ignores them and looks greyed.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  using ButtonClickedEvent = UiEvent<>;

  ButtonClickedEvent& OnClick() { return _onClick; }

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v);
  /// The graphic tinted for the pressed and disabled looks; the first graphic on the object by default.
  Graphic* TargetGraphic() const { return _target.Get(); }
  void SetTargetGraphic(Graphic* g) { _target = g; }

  bool Clicked() const;
  bool Released() const;
  bool IsPressed() const { return _pressed; }

  /// Calls the listeners as a click would (keyboard shortcuts, tests).
  void Click();

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void RefreshTint();

  friend void RegisterUiComponents(class ComponentRegistry& registry);
  ButtonClickedEvent _onClick;
  Ref<Graphic> _target;
  bool _interactable = true;
  bool _pressed = false;
  uint64_t _clickedFrame = 0;
  uint64_t _releasedFrame = 0;
};

}  // namespace engine
