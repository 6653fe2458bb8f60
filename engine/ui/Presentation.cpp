/*
 * Sets up the window, renderer, widget painter and window input as one unit, then drives them
 * through two engine hooks. The input hook starts the input frame and lets the widgets react; the
 * draw hook renders the scene, paints the widgets over it and presents. PumpEvents is not hooked,
 * so the owner has to call it itself. A null _window means headless, and the scene, painter and
 * window input exist only alongside a window.
 */
#include "engine/ui/Presentation.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/ImGuiPainter.h"
#include "engine/ui/UiComponents.h"

namespace engine {

namespace {
// Input is read before anything else in the frame; drawing runs after the other Draw hooks' defaults.
constexpr int kInputOrder = -1000;
constexpr int kDrawOrder = 1000;
}  // namespace

Presentation::Presentation(Engine& engine, const PresentationSettings& settings) : _engine(engine) {
  // Set before any window exists, so a headless run has a screen size for layout too.
  Screen::SetSize(settings.width, settings.height);
  if (!settings.headless) {
    WindowSettings ws;
    ws.title = settings.title;
    ws.width = settings.width;
    ws.height = settings.height;
    ws.fullscreen = settings.fullscreen;
    ws.vsync = settings.vsync;
    ws.samples = settings.samples;
    std::string error;
    _window = Window::Open(ws, error);
    if (_window) {
      _scene = std::make_unique<SceneRenderer>();
      _painter = std::make_unique<ImGuiPainter>();
      // If either one fails to start, all three are dropped, the window last, and the run goes on
      // as headless with the reason left in error.
      if (!_scene->Init(error) || !_painter->Init(error)) {
        _painter.reset();
        _scene.reset();
        _window.reset();
      }
    }
    if (_window) {
      _sdl = std::make_unique<SdlInput>();
      Log::Info("Window " + std::to_string(_window->Width()) + "x" + std::to_string(_window->Height()) + " on " +
                _window->Description());
    } else {
      Log::Warning("No window (" + error + "); running headless");
      // Puts the requested size back, in case the failed attempt changed it.
      Screen::SetSize(settings.width, settings.height);
    }
  }
  // Added in headless runs as well, so input frames advance and widgets still process input
  // without a window.
  _inputHook = _engine.AddHook(FramePhase::Input, [this] { BeginInput(); }, kInputOrder);
  if (_window) _drawHook = _engine.AddHook(FramePhase::Draw, [this] { DrawFrame(true); }, kDrawOrder);
}

Presentation::~Presentation() {
  // The hooks capture this, so they go before anything they use is destroyed.
  _engine.RemoveHook(_inputHook);
  if (_drawHook) _engine.RemoveHook(_drawHook);
  // The painter and the scene are released while the window they draw into still exists.
  _painter.reset();
  _scene.reset();
  _sdl.reset();
  _window.reset();
}

bool Presentation::PumpEvents() {
  // Without window input there is nothing to quit from, so a loop that runs on this result has to
  // end some other way.
  if (!_sdl) return true;
  _sdl->Poll();
  if (_sdl->Resized()) _window->SyncSize();
  if (_sdl->FocusGained()) Screen::SetFocus(true);
  if (_sdl->FocusLost()) Screen::SetFocus(false);
  return !_sdl->QuitRequested();
}

void Presentation::BeginInput() {
  Input::BeginFrame();
  // Tested after Input::BeginFrame so that it sees this frame's key state, and before the widgets
  // handle theirs.
  if (_window && Input::GetKeyDown(KeyCode::F11)) _window->ToggleFullscreen();
  _ui.ProcessInput();
}

// Needs a window, since nothing here checks for null: the draw hook is added only with one, and
// SaveScreenshot tests for it first. Widgets are painted after the scene so that they cover it.
void Presentation::DrawFrame(bool present) {
  _window->BeginFrame();
  _scene->Draw(_window->Width(), _window->Height());
  _painter->BeginFrame(_window->Width(), _window->Height(), Time::UnscaledDeltaTime());
  _ui.Draw(*_painter);
  _painter->EndFrame();
  if (present) _window->Present();
}

const SceneStats* Presentation::LastSceneStats() const { return _scene ? &_scene->LastStats() : nullptr; }

bool Presentation::SaveScreenshot(const std::string& path) {
  if (!_window) {
    Log::Error("No window to take a screenshot of (" + path + ")");
    return false;
  }
  // The last frame is already on screen; draw it once more into the back buffer to read it.
  DrawFrame(false);
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  std::string error;
  if (!_window->ReadPixels(pixels, w, h)) {
    Log::Error("Cannot read the window's pixels for " + path);
    return false;
  }
  if (!Window::WritePng(path, pixels, w, h, error)) {
    Log::Error("Screenshot failed: " + error);
    return false;
  }
  Log::Info("Screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

void RegisterPresentationComponents(ComponentRegistry& registry) {
  RegisterRenderComponents(registry);
  RegisterUiComponents(registry);
}

}  // namespace engine
