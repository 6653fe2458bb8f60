#include "engine/render/ScreenGroundAnchor.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

ScreenGroundAnchor::ScreenGroundAnchor() { ReceiveEngineUpdates(EngineUpdates::Late); }

bool ScreenGroundAnchor::Place() {
  Camera* camera = Camera::Main();
  if (!camera) return false;
  Ray ray = camera->ScreenPointToRay(Vec2(_viewport.x * static_cast<float>(camera->PixelWidth()),
                                          _viewport.y * static_cast<float>(camera->PixelHeight())));
  if (ray.direction.y > -1e-4f) return false;  // at or above the horizon
  float t = (_groundHeight - ray.origin.y) / ray.direction.y;
  if (t <= 0.0f) return false;
  Vec3 p = ray.origin + ray.direction * t;
  GetTransform().SetPosition(p);
  return true;
}

}  // namespace engine
