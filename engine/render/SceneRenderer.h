#pragma once
// Draws the 3D scene with OpenGL: sky gradient, lit meshes, blob shadows and
// particles, seen by the main camera. Needs a current GL 3.3 context; the headless
// build never makes one.
//
// Built to run well on a software renderer, where every draw call, vertex and pixel
// is paid on the CPU: meshes are drawn instanced, a handful of calls a frame (see
// DrawList); round meshes small on screen use coarser stand-ins (Mesh::ForScreenRadius);
// the opaque pass runs nearest first and the sky shades only what nothing covers.
#include <memory>
#include <string>

namespace engine {

class Camera;
class RenderTexture;

struct SceneStats {
  /// Objects drawn, and the instanced draw calls that drew them.
  int drawn = 0;
  int drawCalls = 0;
  int culled = 0;
  int shadows = 0;
  int particles = 0;
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Compiles the shaders; false with the reason in `error`.
  bool Init(std::string& error);
  /// Draws every camera that has a target picture into it, then the main camera
  /// into the current framebuffer of the given size.
  void Draw(int width, int height);
  const SceneStats& LastStats() const;

 private:
  struct Impl;
  void DrawView(const Camera& camera);
  bool Bind(RenderTexture& target);
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
