/*
 * Opens an SDL window with an OpenGL 3.3 core context and publishes its size and fullscreen state
 * to Screen. Open picks a sample count, creates the window and context, then loads the GL
 * functions, undoing its own steps on failure. After that a frame runs from BeginFrame through
 * drawing to Present. The size is read again at each BeginFrame, and ReadPixels relies on that
 * stored size.
 */
#include "engine/render/Window.h"

#include <GL/glew.h>
#include <SDL.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

SDL_Window* MakeWindow(const WindowSettings& s, int samples, Uint32 extraFlags = 0) {
  // SDL applies these attributes when the window and context are created, so they must be set
  // first. They persist between calls, which is why the multisample pair is written even for 0: a
  // retry would otherwise inherit the earlier request.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | extraFlags;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
}

// Asks the driver for its renderer with a hidden window and context of its own,
// before the real window is made (multisampling cannot change afterwards).
int SamplesForMachine() {
  SDL_Window* probe = MakeWindow(WindowSettings{"probe", 64, 64, false, false, 0}, 0, SDL_WINDOW_HIDDEN);
  SDL_GLContext context = probe ? SDL_GL_CreateContext(probe) : nullptr;
  // Stays empty if the probe fails; no software name then matches and 4 samples are chosen, with
  // Open's retry as the fallback.
  std::string renderer;
  if (context) {
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) renderer = name;
    SDL_GL_DeleteContext(context);
  }
  if (probe) SDL_DestroyWindow(probe);
  const int samples = Window::IsSoftwareRenderer(renderer) ? 0 : 4;
  Log::Info("Multisampling " + std::to_string(samples) + "x chosen for renderer '" + renderer + "'");
  return samples;
}

}  // namespace

// Matches by substring, since drivers add details around the name: "llvmpipe (LLVM ...)" still
// counts.
bool Window::IsSoftwareRenderer(const std::string& rendererName) {
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
    if (rendererName.find(soft) != std::string::npos) return true;
  return false;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // With no display SDL falls back to drawing off screen, where nobody would see
  // the game: that counts as no display unless someone asked for it by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    error = "no display";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // A negative setting means choose for this machine; 0 or more is taken as given, and no probe
  // window is made.
  int samples = settings.samples < 0 ? SamplesForMachine() : settings.samples;
  SDL_Window* window = MakeWindow(settings, samples);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  // The sample count is fixed at window creation, so the retry needs a new window as well as a new
  // context. A request for 0 samples has nothing plainer to fall back to.
  if (!context && samples > 0) {
    samples = 0;
    // Some drivers refuse multisampled visuals; a plain one still looks fine.
    if (window) SDL_DestroyWindow(window);
    window = MakeWindow(settings, 0);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
  }
  if (!window || !context) {
    // The SDL error is copied before the cleanup calls, which could replace it.
    error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  glewExperimental = GL_TRUE;
  GLenum glew = glewInit();
  // GLEW may report "no GLX display" on a core context it still loaded; only a
  // missing entry point we use is fatal.
  if (glew != GLEW_OK && !glCreateShader) {
    error = std::string("cannot load OpenGL functions: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Left in place, that error would be picked up by the next glGetError check, such as the one in
  // ReadPixels.
  glGetError();  // glewInit leaves an error behind on core contexts
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);

  std::unique_ptr<Window> w(new Window());
  w->_window = window;
  w->_context = context;
  w->_fullscreen = settings.fullscreen;
  w->_samples = samples;
  // Gives Screen the real size before the caller sees the window; it may differ from the requested
  // one, for example in fullscreen.
  w->RefreshSize();
  Screen::SetFullScreenFlag(w->_fullscreen);
  return w;
}

// Tears down in reverse order of creation: the context, then its window, then the video subsystem,
// whose SDL reference count balances the init in Open.
Window::~Window() {
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Asks for the drawable size in pixels, not the window size: on a high-DPI display a 1280 x 720
// window may have 2560 x 1440 pixels, and the viewport needs the latter.
void Window::RefreshSize() {
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &_width, &_height);
  Screen::SetSize(_width, _height);
}

void Window::BeginFrame() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window), static_cast<SDL_GLContext>(_context));
  RefreshSize();
  // Drawing into a texture may have left another framebuffer bound, so each frame returns to the
  // window's own.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, _width, _height);
}

void Window::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window)); }

void Window::SetFullscreen(bool on) {
  if (on == _fullscreen) return;
  // On failure the flag and Screen keep their old values, so they still match the window and a
  // later call can try again.
  if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(_window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  _fullscreen = on;
  Screen::SetFullScreenFlag(on);
  RefreshSize();
}

// Reads the back buffer, so call it after drawing and before Present: its contents are undefined
// once swapped. The window's context must be current.
bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = _width;
  height = _height;
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgba.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // OpenGL returns the bottom row first while images start at the top, so rows are flipped: at
  // height 720, output row 0 comes from source row 719.
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.data() + row * static_cast<size_t>(height - 1 - y), row, rgba.data() + row * static_cast<size_t>(y));
  // The alpha of the framebuffer is whatever blending left there; a screenshot is opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool Window::WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                      std::string& error) {
  // Checks that the buffer holds four bytes per pixel for the given size, since the PNG writer
  // takes a bare pointer and would read past a shorter one.
  if (rgba.size() < static_cast<size_t>(width) * height * 4) {
    error = "no pixels";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

// The GL strings come from the current context; one that is unavailable shows as "?".
std::string Window::Description() const {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  const char* driver = SDL_GetCurrentVideoDriver();
  return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION) + ", video driver " + (driver ? driver : "?");
}

}  // namespace engine
