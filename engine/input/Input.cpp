/*
 * Turns a queue of input events into per-frame state that the getters read. Push and the Inject
 * shorthands only append to the queue; BeginFrame expires the last frame's flags and deltas, takes
 * over the queue and runs each event through Apply. Getters therefore show nothing of a new event
 * until the next BeginFrame. All of it works on one shared State without locking, so calls must
 * not overlap across threads.
 */
#include "engine/input/Input.h"

#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Bit flags that share one byte per key or button. Held lasts until release, while down and up are
// wiped by the next BeginFrame.
constexpr uint8_t kHeld = 1;
constexpr uint8_t kDown = 2;
constexpr uint8_t kUp = 4;
constexpr float kStickDeadZone = 0.15f;

// The queue collects events for the next frame; the frame vector holds those already applied. Only
// the first touchCount entries of touches are meaningful.
struct State {
  std::array<uint8_t, static_cast<size_t>(KeyCode::Count)> keys{};
  std::array<uint8_t, MouseButton::Count> mouse{};
  std::array<uint8_t, static_cast<size_t>(GamepadButton::Count)> pad{};
  Vec2 mousePosition{0.0f};
  Vec2 mouseDelta{0.0f};
  Vec2 scroll{0.0f};
  std::array<Touch, Input::kMaxTouches> touches{};
  int touchCount = 0;
  bool padConnected = false;
  Vec2 stick{0.0f};
  std::vector<InputEvent> queue;
  std::vector<InputEvent> frame;
};

// Built on first use, so it is ready even for callers that run during static initialization. Both
// vectors reserve room because BeginFrame swaps them and each takes its turn as the queue.
State& S() {
  static State s = [] {
    State st;
    st.queue.reserve(256);
    st.frame.reserve(256);
    return st;
  }();
  return s;
}

// Edges are recorded only when the held bit changes, so a repeated down or a stray up adds no
// flag. A press and release in one frame goes 0, then 3 (held and down), then 6 (down and up, no
// longer held).
void Press(uint8_t& bits, bool down) {
  if (down) {
    if (!(bits & kHeld)) bits |= kDown;
    bits |= kHeld;
  } else {
    if (bits & kHeld) bits |= kUp;
    bits &= static_cast<uint8_t>(~kHeld);
  }
}

// The pointer refers to a slot in the touches array and is good only until BeginFrame compacts it.
Touch* FindTouch(State& s, int fingerId) {
  for (int i = 0; i < s.touchCount; ++i)
    if (s.touches[i].fingerId == fingerId) return &s.touches[i];
  return nullptr;
}

void ApplyTouch(State& s, const InputEvent& e) {
  Touch* t = FindTouch(s, e.button);
  switch (e.type) {
    case InputEventType::TouchBegan:
      if (!t) {
        if (s.touchCount == Input::kMaxTouches) return;  // an eleventh finger is ignored
        t = &s.touches[s.touchCount++];
        t->fingerId = e.button;
        t->deltaPosition = Vec2(0.0f);
      } else {
        // A finger already in the list keeps its slot, and the jump to the new position counts as
        // movement.
        t->deltaPosition += e.value - t->position;
      }
      t->position = e.value;
      t->phase = TouchPhase::Began;
      break;
    case InputEventType::TouchMoved:
      if (!t) return;
      // Summing each step against the last position makes several moves in a frame add up to the
      // whole distance. The position must be updated after the delta.
      t->deltaPosition += e.value - t->position;
      t->position = e.value;
      // A finger that lands and moves in the same frame still reads as Began, so callers do not
      // miss the touch.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      break;
    default:
      // The slot stays occupied after a lift, so the game can see the final phase; BeginFrame
      // removes it later.
      if (!t) return;
      t->deltaPosition += e.value - t->position;
      t->position = e.value;
      t->phase = e.type == InputEventType::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
      break;
  }
}

// Rescales what lies beyond the dead zone so that output starts at 0 rather than jumping to 0.15.
// A push of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5 in the same direction. Lengths above 1, as in
// a (1, 1) corner, are capped at 1. The early return also keeps a zero length out of the division.
Vec2 ApplyDeadZone(Vec2 v) {
  float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length < kStickDeadZone) return Vec2(0.0f);
  float scaled = std::fmin(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  return v * (scaled / length);
}

void Apply(State& s, const InputEvent& e) {
  switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
      // None is skipped so that its slot stays clear, and GetKey(None) and AnyKey are not
      // disturbed by unmapped keys.
      if (e.key != KeyCode::None && e.key < KeyCode::Count)
        Press(s.keys[static_cast<size_t>(e.key)], e.type == InputEventType::KeyDown);
      break;
    case InputEventType::MouseMove:
      s.mouseDelta += e.value - s.mousePosition;
      s.mousePosition = e.value;
      break;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
      // Button events carry a position too, so the pointer is moved first and a click reads the
      // place where it happened.
      s.mouseDelta += e.value - s.mousePosition;
      s.mousePosition = e.value;
      if (e.button >= 0 && e.button < MouseButton::Count)
        Press(s.mouse[static_cast<size_t>(e.button)], e.type == InputEventType::MouseDown);
      break;
    case InputEventType::MouseScroll:
      s.scroll += e.value;
      break;
    case InputEventType::TouchBegan:
    case InputEventType::TouchMoved:
    case InputEventType::TouchEnded:
    case InputEventType::TouchCanceled:
      ApplyTouch(s, e);
      break;
    case InputEventType::GamepadConnected:
      s.padConnected = true;
      break;
    case InputEventType::GamepadDisconnected:
      s.padConnected = false;
      // A pad that is gone sends no more events, so the stick is centred and held buttons are let
      // go here. Press raises the up flag only on those that were held.
      s.stick = Vec2(0.0f);
      for (auto& b : s.pad) Press(b, false);
      break;
    case InputEventType::GamepadButtonDown:
    case InputEventType::GamepadButtonUp:
      if (e.gamepadButton < GamepadButton::Count)
        Press(s.pad[static_cast<size_t>(e.gamepadButton)], e.type == InputEventType::GamepadButtonDown);
      break;
    case InputEventType::GamepadLeftStick:
      // Stick events replace the value instead of adding to it, so the last one in a frame wins.
      s.stick = ApplyDeadZone(e.value);
      break;
  }
}

// Keeps the held bit alone: 3 (held and down) becomes 1, and 6 (down and up) becomes 0.
template <size_t N>
void EndFrame(std::array<uint8_t, N>& bits) {
  for (auto& b : bits) b &= kHeld;
}

template <class E>
size_t Index(E e) {
  return static_cast<size_t>(e);
}

}  // namespace

// The range check must come before the lookup, because Count and anything above it would index
// past the array.
bool Input::GetKey(KeyCode key) { return key < KeyCode::Count && (S().keys[Index(key)] & kHeld); }
bool Input::GetKeyDown(KeyCode key) { return key < KeyCode::Count && (S().keys[Index(key)] & kDown); }
bool Input::GetKeyUp(KeyCode key) { return key < KeyCode::Count && (S().keys[Index(key)] & kUp); }
bool Input::AnyKey() {
  for (uint8_t b : S().keys)
    if (b & kHeld) return true;
  return false;
}

Vec2 Input::MousePosition() { return S().mousePosition; }
Vec2 Input::MouseDelta() { return S().mouseDelta; }
Vec2 Input::MouseScrollDelta() { return S().scroll; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < MouseButton::Count && (S().mouse[b] & kHeld); }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < MouseButton::Count && (S().mouse[b] & kDown); }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < MouseButton::Count && (S().mouse[b] & kUp); }

int Input::TouchCount() { return S().touchCount; }
// An index out of range yields a shared default touch instead of failing. A valid one refers to
// live state, which the next BeginFrame may change.
const Touch& Input::GetTouch(int index) {
  static const Touch none{};
  return (index >= 0 && index < S().touchCount) ? S().touches[index] : none;
}

bool Input::GamepadConnected() { return S().padConnected; }
Vec2 Input::GamepadLeftStick() { return S().stick; }
bool Input::GetGamepadButton(GamepadButton b) { return b < GamepadButton::Count && (S().pad[Index(b)] & kHeld); }
bool Input::GetGamepadButtonDown(GamepadButton b) { return b < GamepadButton::Count && (S().pad[Index(b)] & kDown); }
bool Input::GetGamepadButtonUp(GamepadButton b) { return b < GamepadButton::Count && (S().pad[Index(b)] & kUp); }

// The view looks into the frame vector, so it must not be kept across BeginFrame or Reset.
std::span<const InputEvent> Input::FrameEvents() { return S().frame; }

void Input::Push(const InputEvent& event) { S().queue.push_back(event); }

void Input::InjectKey(KeyCode key, bool down) {
  InputEvent e;
  e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
  e.key = key;
  Push(e);
}
void Input::InjectMouseMove(Vec2 position) {
  InputEvent e;
  e.type = InputEventType::MouseMove;
  e.value = position;
  Push(e);
}
void Input::InjectMouseButton(int button, bool down, Vec2 position) {
  InputEvent e;
  e.type = down ? InputEventType::MouseDown : InputEventType::MouseUp;
  e.button = button;
  e.value = position;
  Push(e);
}
void Input::InjectScroll(Vec2 amount) {
  InputEvent e;
  e.type = InputEventType::MouseScroll;
  e.value = amount;
  Push(e);
}
// No event type exists for a resting finger, so Stationary is sent as a move; at an unchanged
// position it adds no delta.
void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
  InputEvent e;
  switch (phase) {
    case TouchPhase::Began: e.type = InputEventType::TouchBegan; break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: e.type = InputEventType::TouchMoved; break;
    case TouchPhase::Ended: e.type = InputEventType::TouchEnded; break;
    case TouchPhase::Canceled: e.type = InputEventType::TouchCanceled; break;
  }
  e.button = fingerId;
  e.value = position;
  Push(e);
}
void Input::InjectGamepadButton(GamepadButton button, bool down) {
  InputEvent e;
  e.type = down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
  e.gamepadButton = button;
  Push(e);
}
void Input::InjectGamepadStick(Vec2 value) {
  InputEvent e;
  e.type = InputEventType::GamepadLeftStick;
  e.value = value;
  Push(e);
}
void Input::InjectGamepadConnected(bool connected) {
  InputEvent e;
  e.type = connected ? InputEventType::GamepadConnected : InputEventType::GamepadDisconnected;
  Push(e);
}

// Old flags and deltas must be cleared before the new events are applied, or this frame's presses
// would be wiped at once.
void Input::BeginFrame() {
  State& s = S();
  EndFrame(s.keys);
  EndFrame(s.mouse);
  EndFrame(s.pad);
  s.mouseDelta = Vec2(0.0f);
  s.scroll = Vec2(0.0f);
  // Lifted fingers are reported for one frame, then dropped (swap-free: keep order).
  int kept = 0;
  for (int i = 0; i < s.touchCount; ++i) {
    // Survivors slide down over removed entries. With three touches and the middle one ended,
    // index 2 moves to 1. The write index cannot pass the read index, so no unread touch is
    // overwritten.
    Touch t = s.touches[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
    s.touches[kept++] = t;
  }
  s.touchCount = kept;
  // Clearing before the swap hands the queue an empty vector that keeps its storage. Events pushed
  // after this point wait for the next frame.
  s.frame.clear();
  s.frame.swap(s.queue);
  for (const InputEvent& e : s.frame) Apply(s, e);
}

// Held keys and buttons vanish without an up flag, since the bytes are zeroed rather than passed
// through Press. Leftover touch entries are hidden by the zero count.
void Input::Reset() {
  State& s = S();
  s.keys.fill(0);
  s.mouse.fill(0);
  s.pad.fill(0);
  s.mousePosition = s.mouseDelta = s.scroll = s.stick = Vec2(0.0f);
  s.touchCount = 0;
  s.padConnected = false;
  s.queue.clear();
  s.frame.clear();
}

}  // namespace engine
