/*
 * Moves a focus between the widgets collected for the frame and presses the focused one from the
 * keyboard or gamepad. The targets must be collected before Update runs, because moving, stepping,
 * confirming and painting all look the focus up in that list. The focus itself is a Ref kept from
 * frame to frame, apart from the list, so rebuilding the targets does not lose it. An open
 * drop-down takes the input before any of this happens.
 */
#include "engine/ui/UiNavigation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/BackButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

// The gap between the two limits keeps a trembling stick from stepping repeatedly: 0.7 makes one
// step, falling to 0.4 changes nothing, and only below 0.3 can the next push count.
constexpr float kStickOn = 0.6f;   // the stick counts as pushed beyond this
constexpr float kStickOff = 0.3f;  // and as back in the middle below this

bool Pressed(KeyCode key) { return Input::GetKeyDown(key); }
bool Pressed(GamepadButton b) { return Input::GetGamepadButtonDown(b); }

// Every key and pad button Update reads a press of.
constexpr KeyCode kKeys[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
                             KeyCode::Tab,     KeyCode::Return,    KeyCode::Space,     KeyCode::Escape};
constexpr GamepadButton kButtons[] = {GamepadButton::DpadUp,   GamepadButton::DpadDown, GamepadButton::DpadLeft,
                                      GamepadButton::DpadRight, GamepadButton::South,    GamepadButton::East};

// Uses the larger axis, not the length, so a stick at (0.5, -0.7) has a reach of 0.7.
float StickReach() {
  Vec2 stick = Input::GamepadLeftStick();
  return std::max(std::abs(stick.x), std::abs(stick.y));
}

// Clicks and choices run listener code. An exception from it is logged against the widget and
// stops here, so the rest of the frame's input is still handled.
template <class F>
void Guarded(Component* c, F&& fn) {
  try {
    fn();
  } catch (...) {
    Log::CurrentException(c);
  }
}

}  // namespace

void UiNavigation::AddTarget(Component& selectable, const UiRect& rect, float scale) {
  // A widget with no area has no useful centre to move to or from, so it cannot take the focus.
  if (rect.Width() <= 0.0f || rect.Height() <= 0.0f) return;
  _targets.push_back(Target{Ref<Component>(&selectable), rect, scale});
}

// Returns null when nothing is focused or when the focused widget is not among this frame's
// targets. The pointer leads into _targets and is good only until the list is rebuilt.
const UiNavigation::Target* UiNavigation::FindFocused() const {
  Component* focus = _focus.Get();
  if (!focus) return nullptr;
  for (const Target& t : _targets)
    if (t.selectable.Get() == focus) return &t;
  return nullptr;
}

// Must cover every input that Update reacts to, since the caller skips Update when this is false.
// A key added there has to be added to kKeys or kButtons as well.
bool UiNavigation::HasInput() const {
  for (KeyCode key : kKeys)
    if (Pressed(key)) return true;
  for (GamepadButton b : kButtons)
    if (Pressed(b)) return true;
  // The stick counts when it crosses out (a step) or back in (re-arming it).
  const float reach = StickReach();
  return _stickOut ? reach < kStickOff : reach > kStickOn;
}

void UiNavigation::Update(bool enabled) {
  // Leaves before the stick is looked at, so _stickOut keeps its old value while play has the
  // keys.
  if (!enabled) return;
  Vec2 direction(0.0f);
  // Later lines win when several are pressed in one frame: up and right together give right. A new
  // stick push overrides them all.
  if (Pressed(KeyCode::UpArrow) || Pressed(GamepadButton::DpadUp)) direction = Vec2(0, 1);
  if (Pressed(KeyCode::DownArrow) || Pressed(GamepadButton::DpadDown)) direction = Vec2(0, -1);
  if (Pressed(KeyCode::LeftArrow) || Pressed(GamepadButton::DpadLeft)) direction = Vec2(-1, 0);
  if (Pressed(KeyCode::RightArrow) || Pressed(GamepadButton::DpadRight)) direction = Vec2(1, 0);
  Vec2 stick = Input::GamepadLeftStick();
  float reach = StickReach();
  if (!_stickOut && reach > kStickOn) {
    _stickOut = true;
    // The stronger axis decides, and a tie goes to the vertical: (0.7, 0.7) moves up.
    direction = std::abs(stick.x) > std::abs(stick.y) ? Vec2(stick.x > 0 ? 1 : -1, 0) : Vec2(0, stick.y > 0 ? 1 : -1);
  } else if (reach < kStickOff) {
    _stickOut = false;
  }

  if (Dropdown* open = Dropdown::Expanded()) {
    // An open list takes the keys: up and down walk its entries.
    if (direction.y != 0.0f) open->MoveHighlight(direction.y > 0 ? -1 : 1);
    if (Pressed(KeyCode::Return) || Pressed(KeyCode::Space) || Pressed(GamepadButton::South))
      Guarded(open, [&] { open->ChooseHighlighted(); });
    else if (Pressed(KeyCode::Escape) || Pressed(GamepadButton::East))
      open->Hide();
    if (direction != Vec2(0.0f)) _visible = true;
    // Leaving here keeps the Escape that closes the list from also clicking the back button, and
    // the arrows from moving the focus behind it.
    return;
  }
  bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  if (direction != Vec2(0.0f)) Move(direction);
  else if (Pressed(KeyCode::Tab)) Step(shift ? -1 : 1);
  if (Pressed(KeyCode::Return) || Pressed(KeyCode::Space) || Pressed(GamepadButton::South)) Confirm();
  else if (Pressed(KeyCode::Escape) || Pressed(GamepadButton::East)) Back();
}

void UiNavigation::Move(Vec2 direction) {
  _visible = true;
  const Target* from = FindFocused();
  if (!from) {
    Step(1);
    return;
  }
  // The nearest widget ahead, with sideways distance counting double.
  Vec2 origin = from->rect.Center();
  const Target* best = nullptr;
  float bestScore = 0.0f;
  for (const Target& t : _targets) {
    if (&t == from || !t.selectable) continue;
    Vec2 d = t.rect.Center() - origin;
    float ahead = glm::dot(d, direction);
    // Widgets level with or behind the focused one are not ahead; the one pixel absorbs rounding
    // in the layout.
    if (ahead <= 1.0f) continue;
    float side = std::abs(direction.x != 0.0f ? d.y : d.x);
    // Moving right from (100, 100), a widget at (200, 100) scores 100 and one at (160, 140) scores
    // 60 + 2 * 40 = 140, so the one straight ahead wins.
    float score = ahead + 2.0f * side;
    if (!best || score < bestScore) {
      best = &t;
      bestScore = score;
    }
  }
  if (best) {
    _focus = best->selectable;
    Reveal(*best);
  }
}

void UiNavigation::Step(int by) {
  _visible = true;
  if (_targets.empty()) return;
  // Reading order: rows from the top, left to right within a row.
  auto before = [](const Target& a, const Target& b) {
    // Centres within half the smaller height count as one row: with heights 40 and 60 the limit is
    // 20, so widgets 15 apart vertically are ordered by x.
    float rowTolerance = 0.5f * std::min(a.rect.Height(), b.rect.Height());
    if (std::abs(a.rect.Center().y - b.rect.Center().y) > rowTolerance) return a.rect.Center().y > b.rect.Center().y;
    return a.rect.Center().x < b.rect.Center().x;
  };
  const Target* from = FindFocused();
  const Target* pick = nullptr;
  for (const Target& t : _targets) {
    if (!t.selectable || &t == from) continue;
    // Without a focus every target is a candidate, so stepping forward picks the first in reading
    // order and stepping back the last.
    bool candidate = !from || (by > 0 ? before(*from, t) : before(t, *from));
    if (!candidate) continue;
    if (!pick || (by > 0 ? before(t, *pick) : before(*pick, t))) pick = &t;
  }
  if (!pick) {
    // Wrap round to the first (or last) in reading order.
    for (const Target& t : _targets)
      if (t.selectable && (!pick || (by > 0 ? before(t, *pick) : before(*pick, t)))) pick = &t;
  }
  if (pick) {
    _focus = pick->selectable;
    Reveal(*pick);
  }
}

// Does nothing if the focused widget is no longer a target, so a hidden or disabled button cannot
// be pressed by key.
void UiNavigation::Confirm() {
  const Target* t = FindFocused();
  if (!t) return;
  _visible = true;
  Component* c = t->selectable.Get();
  if (auto* b = dynamic_cast<Button*>(c)) Guarded(b, [&] { b->Click(); });
  else if (auto* d = dynamic_cast<Dropdown*>(c)) d->Show();
}

void UiNavigation::Back() {
  if (Button* b = BackButton::Current()) Guarded(b, [&] { b->Click(); });
}

void UiNavigation::Reveal(const Target& target) {
  Component* c = target.selectable.Get();
  if (!c) return;
  // Targets keep their full rect even when a scroll area clips them, so the focus can land on one
  // out of view, which then has to be scrolled in.
  if (ScrollRect* scroll = c->GetGameObject().GetComponentInParent<ScrollRect>()) scroll->ScrollToShow(target.rect);
}

void UiNavigation::PaintFocus(UiPainter& painter) const {
  if (!_visible) return;
  const Target* t = FindFocused();
  if (!t) return;
  float k = t->scale;
  // All sizes are canvas units times the scale: at scale 2 the ring sits 10 pixels outside the
  // widget and is 8 pixels thick.
  UiRect ring{t->rect.min - Vec2(5.0f * k), t->rect.max + Vec2(5.0f * k)};
  painter.StrokeRect(ring, Vec4(1.0f, 0.82f, 0.15f, 1.0f), 14.0f * k, 4.0f * k);
}

}  // namespace engine
