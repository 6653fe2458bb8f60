#pragma once
// The size and orientation of the game's screen, and the application's focus.
// The window keeps it current; headless runs keep the size they were given.
#include "engine/core/Event.h"

namespace engine {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };
enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
 public:
  /// Pixels.
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  static bool FullScreen();
  static void SetFullScreenFlag(bool fullScreen);

  /// A desktop has no orientation sensor: Unknown unless a test or port sets it.
  static DeviceOrientation GetDeviceOrientation();
  static void SetDeviceOrientation(DeviceOrientation orientation);
  /// Landscape when the screen is at least as wide as it is tall, portrait otherwise.
  static ScreenOrientation Orientation();

  /// Raised with true when the application gains focus, false when it loses it.
  static Event<bool>& FocusChanged();
  static bool HasFocus();
  static void SetFocus(bool focused);

  /// Back to 1280 × 720, no focus listeners' state changed (tests).
  static void Reset();
};

}  // namespace engine
