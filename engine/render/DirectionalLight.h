#pragma once
// The sun: light along its object's forward, plus the ambient fill from sky and
// ground that keeps shaded sides bright and readable.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class DirectionalLight final : public Component {
 public:
  Vec4 Color() const { return _color; }
  void SetColor(Vec4 c) { _color = c; }
  /// Multiplies Color; about 1 for daylight.
  float Intensity() const { return _intensity; }
  void SetIntensity(float v) { _intensity = v; }
  /// Ambient light from above and from below (surfaces facing sideways get the mean).
  Vec4 SkyAmbient() const { return _skyAmbient; }
  void SetSkyAmbient(Vec4 c) { _skyAmbient = c; }
  Vec4 GroundAmbient() const { return _groundAmbient; }
  void SetGroundAmbient(Vec4 c) { _groundAmbient = c; }
  /// The direction the light travels, world space (unit length).
  Vec3 Direction() const;

  /// The first enabled light, or null (the renderer then uses a default sun).
  static DirectionalLight* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  Vec4 _color{1.0f, 0.96f, 0.88f, 1.0f};
  float _intensity = 1.0f;
  Vec4 _skyAmbient{0.62f, 0.70f, 0.86f, 1.0f};
  Vec4 _groundAmbient{0.42f, 0.38f, 0.34f, 1.0f};
  int32_t _registrySlot = -1;
};

}  // namespace engine
