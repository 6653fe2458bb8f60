#pragma once
// Shows what a camera draws into its picture: a 3D figure inside a panel. With
// a source camera the picture follows the widget's size on screen, so the
// figure stays sharp and unstretched at any window size.
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;

class RawImage final : public Graphic {
 public:
  RawImage() { _raycastTarget = false; }

  /// The camera whose picture is shown; it gets a picture of its own if it has none.
  Camera* SourceCamera() const { return _camera.Get(); }
  void SetSourceCamera(Camera* camera);
  /// The picture shown (the source camera's, or one set directly).
  const RenderTexturePtr& Texture() const { return _texture; }
  void SetTexture(RenderTexturePtr texture) { _texture = std::move(texture); }

  void Paint(UiPainter& painter, const UiLayout& layout) override;

 private:
  friend void RegisterUiComponents(class ComponentRegistry& registry);
  Ref<Camera> _camera;
  RenderTexturePtr _texture;
};

}  // namespace engine
