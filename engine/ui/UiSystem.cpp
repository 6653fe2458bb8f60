/*
 * Turns the frame's input events into calls on widgets, and paints the widgets. Collect flattens
 * the root canvases into a list in drawing order, each graphic with its layout and clip; Hit
 * searches that list from the back, so what is painted last is hit first. A press stores the
 * handlers it finds in a Pointer slot, and the moves and release that follow go to those handlers
 * wherever the pointer is by then. ProcessInput builds the list only when an event or key needs
 * it, while Draw always builds it anew.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

// Touches use the event's button value as their id, so this must stay a value that no touch has.
constexpr int kMouse = -1;

// Climbs from the hit object through its parents to the first active component that implements H,
// so a press on a label inside a button can reach the button.
template <class H>
Component* FindHandler(GameObject* from) {
  for (GameObject* g = from; g; g = g->Parent())
    for (const auto& c : g->Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return c.get();
  return nullptr;
}

// Looks the target up again at each call, since an earlier handler may have disabled or removed
// it. An exception is logged against the component and stops here, so the pointer's own state is
// still updated afterwards.
template <class H, class F>
void Send(const Ref<Component>& target, F&& fn) {
  Component* c = target.Get();
  if (!c || !c->IsActiveAndEnabled()) return;
  if (auto* h = dynamic_cast<H*>(c)) {
    try {
      fn(*h);
    } catch (...) {
      Log::CurrentException(c);
    }
  }
}

// Events that look for the widget under the pointer (a move only follows the
// widgets a press already found).
bool FindsWidgets(InputEventType type) {
  switch (type) {
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
    case InputEventType::MouseScroll:
    case InputEventType::TouchBegan:
    case InputEventType::TouchEnded:
    case InputEventType::TouchCanceled:
      return true;
    default:
      return false;
  }
}

UiRect ScreenRect() {
  return UiRect{Vec2(0.0f), Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()))};
}

}  // namespace

UiSystem::UiSystem() {
  // Collect clears and refills these lists, and clearing keeps the memory, so rebuilding them
  // seldom has to allocate.
  _canvases.reserve(16);
  _entries.reserve(512);
}

// Visits a parent before its children and the children in index order, which gives _entries its
// drawing order. The clip and scope are passed by value, so changing them for one subtree leaves
// its siblings alone.
void UiSystem::Walk(GameObject& object, const UiLayout& parent, UiRect clip, bool root, bool inScope) {
  if (const ModalPanel* top = ModalPanel::Top(); top && &top->GetGameObject() == &object) inScope = true;
  UiLayout layout = root ? object.GetComponent<Canvas>()->RootLayout() : RectTransform::ChildLayout(object, parent);
  bool clips = false;
  for (const auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    Component* component = c.get();
    const uint16_t kinds = _kinds.Of(*component);
    if (kinds == 0) continue;
    // The return below leaves out the children as well, but _playControls is already set, so the
    // keys still belong to play while the controls are hidden.
    if (kinds & kWidgetTouchControls) {
      _playControls = true;
      if (!_touchSeen) return;  // not drawn, not hit, still steered by keys
    } else if (kinds & kWidgetOnScreenControl) {
      _playControls = true;
    }
    // The kinds name the class, so the casts below need no run-time check.
    if (kinds & kWidgetGraphic)
      _entries.push_back(Entry{static_cast<Graphic*>(component), layout, clip, inScope});
    else if (kinds & kWidgetScrollRect)
      clips = true;
    // Widgets outside the top modal panel are still drawn, as their entries were added above, but
    // they cannot take the focus.
    if (!inScope) continue;
    if (auto* b = kinds & kWidgetButton ? static_cast<Button*>(component) : nullptr; b && b->Interactable())
      _navigation.AddTarget(*b, layout.rect, layout.scale);
    else if (kinds & kWidgetDropdown)
      _navigation.AddTarget(*static_cast<Dropdown*>(component), layout.rect, layout.scale);
  }
  // Done after the component loop, so a scroll area clips its children but not a graphic on its
  // own object.
  if (clips) clip = clip.Intersect(layout.rect);
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject* child = object.Child(i);
    if (child->ActiveInHierarchy()) Walk(*child, layout, clip, false, inScope);
  }
}

void UiSystem::Collect() {
  _collected = true;
  _entries.clear();
  _canvases.clear();
  _navigation.BeginCollect();
  _playControls = false;
  // Without a modal panel everything is in scope from the roots down. With one, scope begins only
  // where Walk meets the top panel's object, and covers its subtree.
  bool inScope = ModalPanel::Top() == nullptr;
  for (Canvas* c : Canvas::All())
    if (c->IsRootCanvas()) _canvases.push_back(c);
  // A total order (ties broken by creation), so a plain sort, which needs no scratch memory.
  std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return a->GetInstanceID() < b->GetInstanceID();
  });
  for (Canvas* c : _canvases) Walk(c->GetGameObject(), c->RootLayout(), ScreenRect(), true, inScope);
}

GameObject* UiSystem::Raycast(Vec2 p) {
  // ProcessInput may have skipped the walk this frame, so the list is built on first need.
  if (!_collected) Collect();
  return Hit(p);
}

GameObject* UiSystem::Hit(Vec2 p) const {
  for (size_t i = _entries.size(); i-- > 0;) {
    const Entry& e = _entries[i];
    // The clip test keeps the scrolled-out part of a widget from being hit, though its layout rect
    // still reaches there.
    if (e.inScope && e.graphic->RaycastTarget() && e.clip.Contains(p) && e.graphic->HitTest(p, e.layout))
      return &e.graphic->GetGameObject();
  }
  // A modal panel swallows presses that miss it.
  if (ModalPanel* top = ModalPanel::Top()) return &top->GetGameObject();
  return nullptr;
}

// A slot already held by this id comes before a free one, so a repeated press reuses its slot. A
// free slot is returned as it is; the caller has to mark it pressed and set the id.
UiSystem::Pointer* UiSystem::FindPointer(int id, bool create) {
  for (Pointer& p : _pointers)
    if (p.pressed && p.id == id) return &p;
  if (!create) return nullptr;
  for (Pointer& p : _pointers)
    if (!p.pressed) return &p;
  return nullptr;
}

bool UiSystem::IsPointerOverWidget(int pointerId) const {
  // Goes by what the press landed on, not by where the pointer is now, so a finger that slid off a
  // widget still counts as over it until released.
  for (const Pointer& p : _pointers)
    if (p.pressed && p.id == pointerId) return p.hit.Get() != nullptr || p.overlay;
  return false;
}

PointerEventData UiSystem::Data(const Pointer& ptr, Vec2 delta) const {
  PointerEventData e;
  e.pointerId = ptr.id;
  e.position = ptr.position;
  e.delta = delta;
  e.pressPosition = ptr.pressPosition;
  e.dragging = ptr.dragging;
  e.pointerPress = ptr.hit.Get();
  return e;
}

void UiSystem::Down(int id, Vec2 p) {
  Pointer* ptr = FindPointer(id, true);
  // With every slot taken the press is dropped, and its later moves and release find no pointer
  // and do nothing.
  if (!ptr) return;
  *ptr = Pointer{};
  ptr->pressed = true;
  ptr->id = id;
  ptr->position = ptr->pressPosition = p;
  // An open list takes the next press wherever it lands.
  if (Dropdown* open = Dropdown::Expanded()) {
    // Marks the press as used by the list. No handlers are stored, so its release sends nothing to
    // the widgets underneath.
    ptr->overlay = true;
    int item = open->ItemAt(p);
    try {
      // A negative item means the press missed the entries, and then the list only closes.
      if (item >= 0) open->SetValue(item);
    } catch (...) {
      Log::CurrentException(open);
    }
    open->Hide();
    return;
  }
  GameObject* hit = Hit(p);
  if (!hit) return;
  ptr->hit = hit;
  // The three are searched for separately and may be different components: a press on a button in
  // a scroll list can click the button yet drag the list.
  ptr->press = FindHandler<IPointerDownHandler>(hit);
  ptr->click = FindHandler<IPointerClickHandler>(hit);
  ptr->drag = FindHandler<IDragHandler>(hit);
  PointerEventData e = Data(*ptr, Vec2(0.0f));
  Send<IPointerDownHandler>(ptr->press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::Move(int id, Vec2 p) {
  Pointer* ptr = FindPointer(id, false);
  if (!ptr) return;
  Vec2 delta = p - ptr->position;
  ptr->position = p;
  if (!ptr->drag) return;
  if (!ptr->dragging) {
    // Small movements stay part of a click. The distance is measured from the press, not from the
    // last move, so a slow drag gets past the limit too.
    if (glm::length(p - ptr->pressPosition) < kDragThreshold) return;
    ptr->dragging = true;
    PointerEventData begin = Data(*ptr, Vec2(0.0f));
    Send<IBeginDragHandler>(ptr->drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    // The first drag carries the whole way from the press.
    delta = p - ptr->pressPosition;
  }
  PointerEventData e = Data(*ptr, delta);
  Send<IDragHandler>(ptr->drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void UiSystem::Up(int id, Vec2 p) {
  Pointer* ptr = FindPointer(id, false);
  if (!ptr) return;
  // A release can arrive at a place no move reported. Passing it through Move first gives the drag
  // its last stretch before the end is sent.
  if (p != ptr->position) Move(id, p);
  ptr->position = p;
  PointerEventData e = Data(*ptr, Vec2(0.0f));
  Send<IPointerUpHandler>(ptr->press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (ptr->click) {
    // The click counts only if the release finds the same click handler as the press, so sliding
    // off a button cancels it. A different child of the same button is still fine.
    GameObject* now = Hit(p);
    if (now && FindHandler<IPointerClickHandler>(now) == ptr->click.Get())
      Send<IPointerClickHandler>(ptr->click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  if (ptr->dragging) Send<IEndDragHandler>(ptr->drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  *ptr = Pointer{};
}

void UiSystem::Scroll(Vec2 p, Vec2 amount) {
  GameObject* hit = Hit(p);
  if (!hit) return;
  Ref<Component> target = FindHandler<IScrollHandler>(hit);
  PointerEventData e;
  e.position = p;
  e.scrollDelta = amount;
  Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(e); });
}

void UiSystem::ProcessInput() {
  // Runs before the walk, so that hits are tested against up-to-date layout.
  LayoutController::UpdateAll();
  // The widget walk serves presses, releases and scrolls (which widget is under the
  // pointer) and the focus keys; most frames of a fight have none of them and skip
  // it. When it runs, it runs before any event is handled, as the events expect.
  const bool navigate = _navigation.HasInput();
  bool walk = navigate;
  for (const InputEvent& e : Input::FrameEvents()) walk = walk || FindsWidgets(e.type);
  // Drops the list left from the last Draw, so a later Raycast does not use old positions.
  _collected = false;
  if (walk) Collect();
  for (const InputEvent& e : Input::FrameEvents()) {
    if (e.type == InputEventType::MouseDown || e.type == InputEventType::TouchBegan) _navigation.PointerUsed();
    if (e.type == InputEventType::TouchBegan && !_touchSeen) {
      // The first finger already reaches the touch controls it uncovers.
      _touchSeen = true;
      // The earlier walk stopped at the hidden touch controls, so the list has to be rebuilt
      // before Down searches it.
      Collect();
    }
    switch (e.type) {
      case InputEventType::MouseMove:
        _mouse = e.value;
        Move(kMouse, e.value);
        break;
      case InputEventType::MouseDown:
        _mouse = e.value;
        if (e.button == MouseButton::Left) Down(kMouse, e.value);
        break;
      case InputEventType::MouseUp:
        _mouse = e.value;
        if (e.button == MouseButton::Left) Up(kMouse, e.value);
        break;
      case InputEventType::MouseScroll:
        // A scroll event's value is the amount, not a place, so the last known mouse position is
        // used.
        Scroll(_mouse, e.value);
        break;
      case InputEventType::TouchBegan:
        Down(e.button, e.value);
        break;
      case InputEventType::TouchMoved:
        Move(e.button, e.value);
        break;
      case InputEventType::TouchEnded:
      case InputEventType::TouchCanceled:
        Up(e.button, e.value);
        break;
      default:
        break;
    }
  }
  // Runs every frame, even when the walk was skipped, and after the pointer events have been
  // handled.
  for (OnScreenButton* b : OnScreenButton::All()) b->PollDevices();
  // Without focus input the update changes nothing, so the walk's play-controls
  // flag is not needed then.
  if (navigate) _navigation.Update(!_playControls || ModalPanel::Top() != nullptr);
}

void UiSystem::Draw(UiPainter& painter) {
  LayoutController::UpdateAll();
  // Rebuilt even if ProcessInput did so, because objects may have changed since then.
  Collect();
  UiRect screen = ScreenRect();
  bool clipped = false;
  UiRect current = screen;
  for (const Entry& e : _entries) {
    // Neighbouring entries with the same clip share one push. At most one clip is pushed at a
    // time, and none for the whole screen.
    if (e.clip.min != current.min || e.clip.max != current.max) {
      if (clipped) painter.PopClip();
      clipped = e.clip.min != screen.min || e.clip.max != screen.max;
      if (clipped) painter.PushClip(e.clip);
      current = e.clip;
    }
    // Intersecting rects that do not overlap gives zero width or height, so nothing of this
    // graphic could show.
    if (e.clip.Width() <= 0.0f || e.clip.Height() <= 0.0f) continue;
    try {
      e.graphic->Paint(painter, e.layout);
    } catch (...) {
      Log::CurrentException(e.graphic);
    }
  }
  if (clipped) painter.PopClip();
  // The focus ring goes over all widgets, and the open list over the ring.
  _navigation.PaintFocus(painter);
  if (Dropdown* open = Dropdown::Expanded()) open->PaintList(painter);
}

}  // namespace engine
