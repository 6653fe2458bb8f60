/*
 * Fetches the camera's target texture again at each paint, sizes it to the widget and draws it
 * over the widget's rectangle.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

// Passing null drops the camera but keeps the last texture showing. The 256x256 size lasts only
// until the first Paint.
void RawImage::SetSourceCamera(Camera* camera) {
  _camera = camera;
  if (!camera) return;
  if (!camera->TargetTexture()) camera->SetTargetTexture(std::make_shared<RenderTexture>(256, 256));
  _texture = camera->TargetTexture();
}

void RawImage::Paint(UiPainter& painter, const UiLayout& layout) {
  if (Camera* camera = _camera.Get()) {
    if (!camera->TargetTexture()) SetSourceCamera(camera);
    _texture = camera->TargetTexture();
    // The next frame's picture matches the widget pixel for pixel.
    _texture->SetSize(static_cast<int>(std::lround(layout.rect.Width())),
                      static_cast<int>(std::lround(layout.rect.Height())));
  }
  // With neither a camera nor a texture set, the widget draws nothing.
  if (!_texture) return;
  painter.DrawTexture(_texture->TextureId(), layout.rect, DrawColor());
}

}  // namespace engine
