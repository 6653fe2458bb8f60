/*
 * Keeps one process-wide record of size, fullscreen flag, focus and orientation behind static
 * accessors. Setters only store what they are told and never touch a real window; SetFocus alone
 * also notifies listeners.
 */
#include "engine/render/Screen.h"

namespace engine {

namespace {
struct State {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  bool focus = true;
  DeviceOrientation device = DeviceOrientation::Unknown;
};
State g_state;
}  // namespace

int Screen::Width() { return g_state.width; }
int Screen::Height() { return g_state.height; }
// Each side is at least 1, so 0 x 0 is stored as 1 x 1 and width over height never divides by
// zero.
void Screen::SetSize(int width, int height) {
  g_state.width = width > 1 ? width : 1;
  g_state.height = height > 1 ? height : 1;
}
bool Screen::FullScreen() { return g_state.fullScreen; }
void Screen::SetFullScreenFlag(bool fullScreen) { g_state.fullScreen = fullScreen; }
DeviceOrientation Screen::GetDeviceOrientation() { return g_state.device; }
void Screen::SetDeviceOrientation(DeviceOrientation orientation) { g_state.device = orientation; }
ScreenOrientation Screen::Orientation() {
  return g_state.width >= g_state.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}
Event<bool>& Screen::FocusChanged() {
  static Event<bool> event;
  return event;
}
bool Screen::HasFocus() { return g_state.focus; }
void Screen::SetFocus(bool focused) {
  // Repeated values stop here, so listeners hear changes only.
  if (g_state.focus == focused) return;
  g_state.focus = focused;
  FocusChanged().Invoke(focused);
}
// Bypasses SetFocus, so no event is raised.
void Screen::Reset() { g_state = State{}; }

}  // namespace engine
