/*
 * Drains SDL's event queue and feeds the game's input queue. Poll translates key codes, buttons
 * and window coordinates with the helpers above it and passes the results to Input's Inject
 * methods, so they take effect at the next Input::BeginFrame. Window changes are kept as flags
 * instead. Open gamepads and the last stick axes live in Pads between polls.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// The range branches add an offset to the first key of a run: SDLK_c is 2 past SDLK_a, giving A +
// 2 = C. This needs letters, digits and F1 to F12 to stay consecutive in KeyCode. Anything
// unlisted becomes None, which Poll drops.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

// Returns false for buttons the game has no name for and leaves out unset, so callers must test
// the result before reading it.
bool MapPadButton(Uint8 b, GamepadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
    default: return false;
  }
}

/// Window height for flipping y to the bottom-left origin the game uses.
int WindowHeight(Uint32 windowId, int& width) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  // The event's window may not be found, so the window under the mouse and then the one with
  // keyboard focus stand in. With none of them, width and height are both 0.
  if (!w) w = SDL_GetMouseFocus();
  if (!w) w = SDL_GetKeyboardFocus();
  int h = 0;
  width = 0;
  if (w) SDL_GetWindowSize(w, &width, &h);
  return h;
}

// SDL counts y down from the top edge; in a window 600 high, y = 10 becomes 590.
Vec2 MousePoint(Uint32 windowId, int x, int y) {
  int width = 0;
  int h = WindowHeight(windowId, width);
  return Vec2(static_cast<float>(x), static_cast<float>(h - y));
}

// SDL numbers the middle button 2 and the right one 3, unlike MouseButton, so they are mapped by
// name. Extra buttons give -1, which Poll ignores.
int MouseButtonNumber(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return -1;
  }
}

}  // namespace

// Only the first pad steers; more can be plugged in and take over when it leaves.
struct SdlInput::Pads {
  // Handles are owned here: each is closed when its pad is removed, or in the destructor.
  std::vector<SDL_GameController*> open;
  // SDL reports one axis per event, so the other one has to be remembered to send a full stick
  // position.
  float stickX = 0.0f;
  float stickY = 0.0f;
};

SdlInput::SdlInput() : _pads(std::make_unique<Pads>()) {
  // A failure is only logged, so keyboard, mouse and touch go on working without gamepads.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning(std::string("Gamepads are not available: ") + SDL_GetError());
  // Touch screens also send made-up mouse events; the game reads fingers itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

SdlInput::~SdlInput() {
  // Controllers are closed before their subsystem is shut down. The check below skips the shutdown
  // if the subsystem is not running, as after a failed start.
  for (SDL_GameController* c : _pads->open) SDL_GameControllerClose(c);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::Poll() {
  // These flags describe a single Poll and start afresh each time. The quit flag is not cleared
  // here, so a request to close is not lost between polls.
  _resized = _focusGained = _focusLost = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        _quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) _resized = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _focusGained = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // GetKey shows the state as of the last BeginFrame. The releases go through the queue
          // like real ones, so the game sees a normal up flag on the next frame. Counting starts
          // at 1 to pass over None.
          _focusLost = true;
          // Keys let go while another window has focus never reach us: release them all.
          for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
            if (Input::GetKey(static_cast<KeyCode>(k))) Input::InjectKey(static_cast<KeyCode>(k), false);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // The system's auto-repeat would otherwise fill the frame's event list with presses the
        // user did not make.
        if (e.key.repeat) break;
        if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEMOTION:
        // Mouse events that SDL makes from touches are dropped here as well, so one finger does
        // not act as both a touch and a mouse.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::InjectMouseMove(MousePoint(e.motion.windowID, e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = MouseButtonNumber(e.button.button);
        if (b >= 0)
          Input::InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, MousePoint(e.button.windowID, e.button.x, e.button.y));
        break;
      }
      case SDL_MOUSEWHEEL:
        Input::InjectScroll(Vec2(e.wheel.preciseX, e.wheel.preciseY));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int width = 0;
        int h = WindowHeight(e.tfinger.windowID, width);
        // SDL gives finger positions as fractions of the window, from the top-left. In an 800 by
        // 600 window, (0.25, 0.1) becomes (200, 540).
        Vec2 p(e.tfinger.x * static_cast<float>(width), (1.0f - e.tfinger.y) * static_cast<float>(h));
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        Input::InjectTouch(static_cast<int>(e.tfinger.fingerId), phase, p);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is a device index to open; for a removed one it is an
        // instance id, which is why the removal case compares ids.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
          _pads->open.push_back(c);
          // Only the first open pad announces a connection; later ones join the list quietly.
          if (_pads->open.size() == 1) Input::InjectGamepadConnected(true);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (size_t i = 0; i < _pads->open.size(); ++i) {
          SDL_GameController* c = _pads->open[i];
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which) {
            SDL_GameControllerClose(c);
            _pads->open.erase(_pads->open.begin() + static_cast<std::ptrdiff_t>(i));
            // Disconnecting makes Input release held buttons and centre the stick, so nothing from
            // the lost pad stays pressed. If other pads remain, connected must follow in this
            // order, so that the state ends as connected.
            Input::InjectGamepadConnected(false);
            if (!_pads->open.empty()) Input::InjectGamepadConnected(true);
            // Leaves the search loop, whose index no longer fits the list after the erase.
            break;
          }
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        GamepadButton b;
        if (MapPadButton(e.cbutton.button, b)) Input::InjectGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        // The lowest raw value, -32768, lands just below -1; the dead zone step in Input caps the
        // length at 1.
        float v = static_cast<float>(e.caxis.value) / 32767.0f;
        // Events from other axes, such as triggers or the right stick, end here without sending
        // anything.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) _pads->stickX = v;
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) _pads->stickY = -v;  // SDL's y points down
        else break;
        // Both axes go out together because Input replaces the whole stick value with each event.
        Input::InjectGamepadStick(Vec2(_pads->stickX, _pads->stickY));
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace engine
