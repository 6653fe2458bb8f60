#pragma once
// Keyboard and gamepad use of the widgets: the arrow keys, Tab and the pad's
// d-pad or left stick move a focus between the buttons and drop-downs on
// screen (inside the top modal panel, if one is shown); Return, Space or the
// pad's A (South) presses the focused one; Escape or the pad's B (East) presses
// the current BackButton, or closes an open drop-down. The focus is drawn only
// after a key or pad has been used, and a pointer press hides it again.
//
// While play controls are on screen (a fighter is being steered) the keys
// belong to the fighter, and only a modal panel takes them back.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Component;
class UiPainter;

class UiNavigation {
 public:
  UiNavigation() { _targets.reserve(128); }

  /// Rebuilt every frame from the widgets on screen, in drawing order.
  void BeginCollect() { _targets.clear(); }
  void AddTarget(Component& selectable, const UiRect& rect, float scale);

  /// Reads this frame's keys and pad; `enabled` false leaves the keys to play.
  void Update(bool enabled);
  /// False when Update would change nothing this frame, enabled or not: no key or
  /// pad button it reads was pressed and the stick crossed neither threshold.
  bool HasInput() const;
  /// A pointer was pressed: hide the focus until the next key.
  void PointerUsed() { _visible = false; }

  Component* Focused() const { return _focus.Get(); }
  /// Puts the focus on a widget (null clears it), shown or not.
  void SetFocus(Component* selectable) { _focus = selectable; }
  bool FocusVisible() const { return _visible && _focus.Get() != nullptr; }
  void PaintFocus(UiPainter& painter) const;

 private:
  struct Target {
    Ref<Component> selectable;
    UiRect rect;
    float scale;
  };
  const Target* FindFocused() const;
  void Move(Vec2 direction);
  void Step(int by);
  void Confirm();
  void Back();
  void Reveal(const Target& target);

  std::vector<Target> _targets;
  Ref<Component> _focus;
  bool _visible = false;
  bool _stickOut = false;
};

}  // namespace engine
