#pragma once
// A picture a camera draws into instead of the screen, shown by a RawImage in a
// widget (a figure in a shop panel). The renderer makes the GL objects behind it
// on first use and remakes them when the size changes; headless runs never do,
// and the texture then stays 0.
#include <cstdint>
#include <memory>

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height) { SetSize(width, height); }

  /// Pixels, at least 1 × 1.
  int Width() const { return _width; }
  int Height() const { return _height; }
  void SetSize(int width, int height) {
    _width = width < 1 ? 1 : width;
    _height = height < 1 ? 1 : height;
  }
  float Aspect() const { return static_cast<float>(_width) / static_cast<float>(_height); }

  /// The GL colour texture (0 until the renderer has drawn into it), rows bottom-up.
  uint32_t TextureId() const { return _texture; }

 private:
  friend class SceneRenderer;
  int _width = 1, _height = 1;
  // Owned by the renderer that made them; `_madeWidth` × `_madeHeight` is their size.
  uint32_t _texture = 0, _framebuffer = 0, _depth = 0;
  int _madeWidth = 0, _madeHeight = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
