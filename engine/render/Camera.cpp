/*
 * Builds view and projection matrices from the camera's pose and lens settings, and uses them for
 * point projection, picking rays and culling. Both matrices are cached in mutable members and
 * rebuilt when their key changes, so setters only store values while const calls may write to the
 * object. Enabling and disabling keep the camera in the registry list that Main searches.
 */
#include "engine/render/Camera.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"

namespace engine {

float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }
int Camera::PixelWidth() const { return _target ? _target->Width() : Screen::Width(); }
int Camera::PixelHeight() const { return _target ? _target->Height() : Screen::Height(); }

namespace {
// Comparing bytes lets a NaN match itself, so it does not force a rebuild on each call; 0 and -0
// differ, which costs one extra rebuild.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

Mat4 Camera::WorldToCameraMatrix() const {
  // The camera's pose without scale: a scaled parent must not squash the view.
  const Transform& t = GetTransform();
  const ViewKey key{t.Position(), t.Rotation()};
  if (!_viewKept || !SameBits(key, _viewKey)) {
    Mat4 pose = glm::translate(Mat4(1.0f), key.position) * glm::mat4_cast(key.rotation);
    _worldToCamera = glm::inverse(pose);
    _viewKey = key;
    _viewKept = true;
  }
  return _worldToCamera;
}

Mat4 Camera::ProjectionMatrix() const {
  const ProjectionKey key{_fieldOfView, Aspect(), _near, _far};
  if (!_projectionKept || !SameBits(key, _projectionKey)) {
    // Left-handed: +z looks into the screen, which is where GL's clip space puts it too.
    _projection = glm::perspectiveLH_NO(glm::radians(key.fieldOfView), key.aspect, key.nearPlane, key.farPlane);
    _projectionKey = key;
    _projectionKept = true;
  }
  return _projection;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec4 view = WorldToCameraMatrix() * Vec4(world, 1.0f);
  Vec4 clip = ProjectionMatrix() * view;
  // Under this projection clip.w is the view depth, so a point level with the eye would divide by
  // zero without this floor.
  float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
  return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  return Vec3(v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Ray ray = ScreenPointToRay(Vec2(screen));
  // The ray starts on the near plane; walk along it until the view depth is z.
  Vec3 forward = GetTransform().Rotation() * Vec3(0, 0, 1);
  float along = glm::dot(ray.direction, forward);
  Vec3 eye = GetTransform().Position();
  // Measured from the eye, which the ray's line passes through, so the depth reached is t * along:
  // with along 0.5 (60 degrees off axis) and z 10, t is 20.
  float t = along > 1e-6f ? screen.z / along : 0.0f;
  return eye + ray.direction * t;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  float nx = screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
  float ny = screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
  Mat4 inverse = glm::inverse(ViewProjectionMatrix());
  Vec4 nearPoint = inverse * Vec4(nx, ny, -1.0f, 1.0f);
  Vec4 farPoint = inverse * Vec4(nx, ny, 1.0f, 1.0f);
  Vec3 a = Vec3(nearPoint) / nearPoint.w;
  Vec3 b = Vec3(farPoint) / farPoint.w;
  return Ray{a, glm::normalize(b - a)};
}

std::array<FrustumPlane, 6> Camera::FrustumPlanes() const {
  Mat4 m = ViewProjectionMatrix();
  auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  // Inside means -w <= x, y, z <= w in clip space, so each plane is the fourth row plus or minus
  // another. Dividing by the normal's length below puts distance in world units.
  const Vec4 rows[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                        row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  std::array<FrustumPlane, 6> planes;
  for (int i = 0; i < 6; ++i) {
    Vec3 n(rows[i]);
    float length = glm::length(n);
    planes[i].normal = n / length;
    planes[i].distance = rows[i].w / length;
  }
  return planes;
}

bool Camera::TestPlanesAABB(const std::array<FrustumPlane, 6>& planes, const Bounds& bounds) {
  for (const FrustumPlane& p : planes) {
    // The box corner furthest along the plane's inward normal.
    float reach = glm::dot(glm::abs(p.normal), bounds.extents);
    // With normal (0.6, 0.8, 0) and extents (1, 2, 3) reach is 2.2: a centre 2 units outside
    // passes, one 3 units outside fails.
    if (glm::dot(p.normal, bounds.center) + p.distance + reach < 0.0f) return false;
  }
  return true;
}

bool Camera::IsVisible(const Bounds& bounds) const { return TestPlanesAABB(FrustumPlanes(), bounds); }

Camera* Camera::Main() {
  Camera* first = nullptr;
  // The _isMain flag starts out true, so list order decides between screen cameras until a flag is
  // cleared.
  for (Camera* c : RenderRegistry::Cameras()) {
    if (c->_target) continue;
    if (c->_isMain) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() { RenderRegistry::Add(RenderRegistry::Lists().cameras, this, _registrySlot); }
void Camera::OnDisable() { RenderRegistry::Remove(RenderRegistry::Lists().cameras, _registrySlot); }

}  // namespace engine
