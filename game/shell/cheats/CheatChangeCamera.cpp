/*
 * Turns drags on three areas into changes of the camera rig's tilt and offset, and shows the
 * result in labels. Start finds the CameraTracking in its own scene and attaches the handlers;
 * each handler then reads the movement, changes the rig or its Distance, and refreshes its label.
 * The areas and labels are optional, and a handler does nothing once the tracking is gone.
 */
#include "game/shell/cheats/CheatChangeCamera.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "game/level/match/CameraTracking.h"

namespace {

// One decimal, as a designer copies it into the level; + 0 turns -0 into 0.
std::string VectorText(const engine::Vec3& v) {
  return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x + 0.0f, v.y + 0.0f, v.z + 0.0f);
}

// Searches the scene's roots in order and returns the first match; null when there is no scene or
// no match.
Kelvash::CameraTracking* FindTracking(const engine::Scene* scene) {
  if (!scene) return nullptr;
  for (size_t i = 0; i < scene->RootCount(); ++i)
    if (auto* tracking = scene->Root(i)->GetComponentInChildren<Kelvash::CameraTracking>(true)) return tracking;
  return nullptr;
}

}  // namespace

// At start, not when created: the level's UI is built before it is moved into the level.
void CheatChangeCamera::Start() {
  // A second Start would add the listeners again, and each drag would then count twice.
  if (_bound) return;
  _bound = true;
  _cameraTracking = FindTracking(GetGameObject().GetScene());
  if (!_cameraTracking) engine::Log::Warning("The camera cheat found no CameraTracking in its scene", this);
  if (AngleArea) AngleArea->Drag().AddListener<&CheatChangeCamera::OnChangeAngle>(this);
  if (DistanceArea) DistanceArea->Drag().AddListener<&CheatChangeCamera::OnChangeHight>(this);
  if (FixZArea) FixZArea->Drag().AddListener<&CheatChangeCamera::OnFixPos>(this);
}

engine::Vec2 CheatChangeCamera::Movement(const engine::PointerEventData& e) {
  return engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).deltaPosition : e.delta;
}

// A movement of 10 in y changes the x angle by -3 degrees. The label reads the angles back from
// the rig, so it shows what the rig really holds.
void CheatChangeCamera::OnChangeAngle(const engine::PointerEventData& e) {
  Kelvash::CameraTracking* tracking = _cameraTracking.Get();
  if (!tracking) return;
  engine::Transform& rig = tracking->GetTransform();
  engine::Vec3 euler = rig.EulerAngles();
  euler.x += -kSpeed * Movement(e).y;
  rig.SetEulerAngles(euler);
  if (AngleX) AngleX->SetText("Angle: " + VectorText(rig.EulerAngles()));
}

void CheatChangeCamera::OnChangeHight(const engine::PointerEventData& e) {
  Kelvash::CameraTracking* tracking = _cameraTracking.Get();
  if (!tracking) return;
  // The rig's own backward direction, so the offset follows the current tilt. With an unrotated
  // rig, a y movement of 10 adds (0, 0, -3) to Distance.
  const engine::Vec3 backward = tracking->GetTransform().Rotation() * engine::Vec3(0.0f, 0.0f, -1.0f);
  tracking->Distance += backward * (kSpeed * Movement(e).y);
  if (Distance) Distance->SetText("Distance: " + VectorText(tracking->Distance));
}

void CheatChangeCamera::OnFixPos(const engine::PointerEventData& e) {
  Kelvash::CameraTracking* tracking = _cameraTracking.Get();
  if (!tracking) return;
  // Sideways movement changes z alone, whatever the rig's rotation: 10 in x adds 3.
  tracking->Distance.z += kSpeed * Movement(e).x;
  if (FixZ) FixZ->SetText(fmt::format("Z: {:.1f}", tracking->Distance.z + 0.0f));
}
