/*
 * After ordinary updates each frame, casts a ray from the main camera through the chosen viewport
 * point and moves the object to where it meets the horizontal plane at the ground height.
 */
#include "engine/render/ScreenGroundAnchor.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

ScreenGroundAnchor::ScreenGroundAnchor() { ReceiveEngineUpdates(EngineUpdates::Late); }

Vec2 ScreenGroundAnchor::ViewportPointFor(int width, int height) const {
  return height > width && _portraitViewport ? *_portraitViewport : _viewport;
}

bool ScreenGroundAnchor::Place() {
  Camera* camera = Camera::Main();
  if (!camera) return false;
  const int width = camera->PixelWidth(), height = camera->PixelHeight();
  const Vec2 point = ViewportPointFor(width, height);
  Ray ray = camera->ScreenPointToRay(
      Vec2(point.x * static_cast<float>(width), point.y * static_cast<float>(height)));
  if (ray.direction.y > -1e-4f) return false;  // at or above the horizon
  // Solves origin.y + t * direction.y = ground height: from y 10 with direction.y -0.5 and ground
  // 0, t is 20. A camera on or below the plane gives t <= 0, and the object stays put.
  float t = (_groundHeight - ray.origin.y) / ray.direction.y;
  if (t <= 0.0f) return false;
  Vec3 p = ray.origin + ray.direction * t;
  GetTransform().SetPosition(p);
  return true;
}

}  // namespace engine
