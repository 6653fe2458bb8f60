#pragma once
// Reads the window system's events (SDL) into Input's queue, and notices when the
// player closes the window. Only the windowed build makes one; headless runs and
// tests feed Input directly.
#include <memory>

namespace engine {

class SdlInput {
 public:
  /// Needs SDL's video subsystem to be up (the window opens it first).
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Drains every waiting event. Call once per frame before the engine steps.
  void Poll();
  /// Set once the window was asked to close (or the process got a quit signal).
  bool QuitRequested() const { return _quit; }
  /// Set for one Poll when the window's size changed.
  bool Resized() const { return _resized; }
  /// Set for one Poll when the window gained (FocusGained) or lost (FocusLost) focus.
  bool FocusGained() const { return _focusGained; }
  bool FocusLost() const { return _focusLost; }

 private:
  struct Pads;
  std::unique_ptr<Pads> _pads;
  bool _quit = false;
  bool _resized = false;
  bool _focusGained = false;
  bool _focusLost = false;
};

}  // namespace engine
