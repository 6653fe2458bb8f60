#pragma once
// Runs the widgets: once per frame it lays out every canvas, sends this frame's
// pointer events (mouse and fingers, from Input) to the widgets under them, and
// later paints the canvases in order. Works without a window: only painting
// needs a painter.
//
// Routing: the top-most widget under a pointer that catches pointers is hit; a
// press goes to the first component on it or its parents that takes presses, and
// likewise for clicks and drags. The release goes where the press went; a click
// needs the release over the same clickable component. Drags begin once the
// pointer has moved a few pixels.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetKinds.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class GameObject;
class UiPainter;
struct InputEvent;

class UiSystem {
 public:
  static constexpr float kDragThreshold = 4.0f;  // pixels

  UiSystem();

  /// Routes the pointer events of this frame (call after Input::BeginFrame).
  void ProcessInput();
  void Draw(UiPainter& painter);

  /// The object of the top-most pointer-catching widget at a screen point, or null
  /// (as the widgets stood at this frame's input or drawing; walked now if neither
  /// looked at them).
  GameObject* Raycast(Vec2 screenPoint);
  /// True while the pointer (mouse -1 or a finger id) is pressed on a widget.
  bool IsPointerOverWidget(int pointerId) const;

  UiNavigation& Navigation() { return _navigation; }
  /// A finger has touched the screen during this run (touch controls are drawn from then on).
  bool TouchSeen() const { return _touchSeen; }

 private:
  struct Entry {
    Graphic* graphic;
    UiLayout layout;
    UiRect clip;
    bool inScope;  // inside the top modal panel, or no modal panel is shown
  };
  struct Pointer {
    bool pressed = false;
    int id = 0;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    bool dragging = false;
    Ref<GameObject> hit;
    Ref<Component> press;
    Ref<Component> click;
    Ref<Component> drag;
    bool overlay = false;
  };

  void Collect();
  /// Raycast against the widgets as last collected.
  GameObject* Hit(Vec2 screenPoint) const;
  void Walk(GameObject& object, const UiLayout& parent, UiRect clip, bool root, bool inScope);
  Pointer* FindPointer(int id, bool create);
  void Down(int id, Vec2 p);
  void Move(int id, Vec2 p);
  void Up(int id, Vec2 p);
  void Scroll(Vec2 p, Vec2 amount);
  PointerEventData Data(const Pointer& ptr, Vec2 delta) const;

  std::vector<Canvas*> _canvases;
  std::vector<Entry> _entries;
  std::array<Pointer, 11> _pointers;
  Vec2 _mouse{0.0f};
  UiNavigation _navigation;
  WidgetKinds _kinds;
  bool _touchSeen = false;
  bool _collected = false;  // the entries are this frame's (input or drawing)
  bool _playControls = false;  // a fighter is being steered from the screen
};

}  // namespace engine
