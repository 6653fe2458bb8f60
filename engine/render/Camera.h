#pragma once
// A perspective camera looking along its object's forward (+z), y up.
//
// Screen points are pixels with the origin at the bottom-left corner of the
// screen, y up; the z of a projected point is its distance in front of the camera
// along the view direction (negative behind it).
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

/// A plane n·p + d = 0 with n pointing into the frustum.
struct FrustumPlane {
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

class Camera final : public Component {
 public:
  /// Vertical field of view, degrees (typical 40..70).
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float NearClipPlane() const { return _near; }
  void SetNearClipPlane(float v) { _near = v; }
  float FarClipPlane() const { return _far; }
  void SetFarClipPlane(float v) { _far = v; }
  /// The main camera is the one game code means by Camera::Main().
  bool IsMain() const { return _isMain; }
  void SetIsMain(bool v) { _isMain = v; }
  /// Backdrop colours behind the scene: at the horizon, straight up and straight down.
  Vec4 HorizonColor() const { return _horizonColor; }
  void SetHorizonColor(Vec4 c) { _horizonColor = c; }
  Vec4 ZenithColor() const { return _zenithColor; }
  void SetZenithColor(Vec4 c) { _zenithColor = c; }
  Vec4 NadirColor() const { return _nadirColor; }
  void SetNadirColor(Vec4 c) { _nadirColor = c; }

  /// Draw into this picture instead of the screen (null: the screen). Such a camera
  /// is never the main one.
  const RenderTexturePtr& TargetTexture() const { return _target; }
  void SetTargetTexture(RenderTexturePtr texture) { _target = std::move(texture); }
  /// Layers drawn, one bit per layer (all by default).
  uint32_t CullingMask() const { return _cullingMask; }
  void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((_cullingMask >> layer) & 1u); }
  /// Clear to BackgroundColor instead of drawing the sky (alpha 0 lets the widget behind show).
  bool SolidBackground() const { return _solidBackground; }
  void SetSolidBackground(bool v) { _solidBackground = v; }
  Vec4 BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Vec4 c) { _backgroundColor = c; }

  /// Width over height of the screen, or of the target picture.
  float Aspect() const;
  int PixelWidth() const;
  int PixelHeight() const;

  /// Kept until the camera's world pose changes (compared by value, so a move of a
  /// parent counts too): health bars project tens of points a frame through it.
  Mat4 WorldToCameraMatrix() const;
  /// Left-handed view space to OpenGL clip space (z is flipped here). Kept until the
  /// field of view, the clip planes or the aspect change.
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// Viewport point: x and y in 0..1 across the screen, z the distance as above.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  /// The point at screen (x, y) and distance z in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// A ray from the near plane through a screen point.
  Ray ScreenPointToRay(Vec2 screen) const;

  /// The six planes (left, right, bottom, top, near, far) of the view volume.
  std::array<FrustumPlane, 6> FrustumPlanes() const;
  /// True when the box touches the view volume.
  bool IsVisible(const Bounds& bounds) const;
  static bool TestPlanesAABB(const std::array<FrustumPlane, 6>& planes, const Bounds& bounds);

  /// The enabled camera marked main, else the first enabled camera, else null.
  static Camera* Main();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  // The inputs each kept matrix was built from; a matrix is reused only when its
  // inputs are bit for bit the same, so it equals one built afresh.
  struct ViewKey {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  struct ProjectionKey {
    float fieldOfView = 0.0f, aspect = 0.0f, nearPlane = 0.0f, farPlane = 0.0f;
  };
  mutable ViewKey _viewKey;
  mutable Mat4 _worldToCamera{1.0f};
  mutable bool _viewKept = false;
  mutable ProjectionKey _projectionKey;
  mutable Mat4 _projection{1.0f};
  mutable bool _projectionKept = false;
  float _fieldOfView = 60.0f;
  float _near = 0.3f;
  float _far = 300.0f;
  bool _isMain = true;
  Vec4 _horizonColor{0.80f, 0.92f, 1.0f, 1.0f};
  Vec4 _zenithColor{0.30f, 0.58f, 0.95f, 1.0f};
  Vec4 _nadirColor{0.22f, 0.45f, 0.82f, 1.0f};
  RenderTexturePtr _target;
  uint32_t _cullingMask = 0xffffffffu;
  bool _solidBackground = false;
  Vec4 _backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
  int32_t _registrySlot = -1;
};

}  // namespace engine
