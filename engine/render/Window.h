#pragma once
// The game window: an SDL window with an OpenGL 3.3 core context. Headless runs
// never make one. The window keeps Screen's size current.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WindowSettings {
  std::string title = "Kelvash";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// Wait for the display's refresh; off for measuring frame rates.
  bool vsync = true;
  /// Multisampling for smooth edges; 0 turns it off. Falls back to 0 if refused.
  /// kSamplesByMachine: off on a software renderer (where 4× multisampling costs
  /// about a third of the frame rate at 1280×720), 4 with a real GPU.
  static constexpr int kSamplesByMachine = -1;
  int samples = kSamplesByMachine;
};

class Window {
 public:
  /// Opens a window, or returns null with the reason in `error` (no display, no GL 3.3).
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Drawable size in pixels.
  int Width() const { return _width; }
  int Height() const { return _height; }
  /// Reads the current size into Screen and prepares the default framebuffer.
  void BeginFrame();
  /// Reads the drawable size into Screen (after a resize).
  void SyncSize() { RefreshSize(); }
  /// Shows the frame drawn since BeginFrame.
  void Present();

  bool IsFullscreen() const { return _fullscreen; }
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!_fullscreen); }

  /// The frame drawn so far (before Present), RGBA rows from the top.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  /// Writes RGBA rows (top first) as a PNG; false with the reason in `error`.
  static bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                       std::string& error);

  /// "renderer name, GL version" for the log.
  std::string Description() const;
  /// The multisampling the window got (0: none).
  int Samples() const { return _samples; }
  /// Whether an OpenGL renderer name is a software rasterizer (llvmpipe and kin).
  static bool IsSoftwareRenderer(const std::string& rendererName);

 private:
  Window() = default;
  void RefreshSize();

  void* _window = nullptr;   // SDL_Window
  void* _context = nullptr;  // SDL_GLContext
  int _width = 0;
  int _height = 0;
  bool _fullscreen = false;
  int _samples = 0;
};

}  // namespace engine
