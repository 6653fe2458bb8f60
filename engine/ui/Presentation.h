#pragma once
// Everything the player sees and touches, put together for one run: the window
// (or none, headless), input from the window, the 3D renderer and the widgets.
// It hooks input reading into the engine's Input phase and drawing into its Draw
// phase. Without a display it falls back to headless with a warning.
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class ImGuiPainter;
class SceneRenderer;
struct SceneStats;
class SdlInput;
class Window;

struct PresentationSettings {
  bool headless = true;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  /// Multisampling of the window (0 off); software GL pays heavily for it.
  /// Multisampling: 0 off, N samples, or -1 to choose by the machine (see WindowSettings).
  int samples = -1;
  std::string title = "Kelvash";
};

class Presentation {
 public:
  Presentation(Engine& engine, const PresentationSettings& settings);
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  bool HasWindow() const { return _window != nullptr; }
  /// Reads the window's events into Input; false once the player closed the window.
  bool PumpEvents();
  /// Draws the current frame again and writes it as a PNG; false (logged) without a window.
  bool SaveScreenshot(const std::string& path);
  UiSystem& Ui() { return _ui; }
  /// What the last drawn frame drew; null without a window.
  const SceneStats* LastSceneStats() const;

 private:
  void BeginInput();
  void DrawFrame(bool present);

  Engine& _engine;
  std::unique_ptr<Window> _window;
  std::unique_ptr<SdlInput> _sdl;
  std::unique_ptr<SceneRenderer> _scene;
  std::unique_ptr<ImGuiPainter> _painter;
  UiSystem _ui;
  int _inputHook = 0;
  int _drawHook = 0;
};

/// Registers the render and widget components with their content names.
void RegisterPresentationComponents(ComponentRegistry& registry);

}  // namespace engine
