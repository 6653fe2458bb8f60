#pragma once
// A developer's live tuning of the level camera rig: three drag areas tilt the
// rig, move the camera closer or farther along its view, and slide it along z, and
// three labels read the values out, to be copied into the level. A drag uses the
// first finger's movement since the last frame, else the mouse's.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class EventTrigger;
class Text;
struct PointerEventData;
}  // namespace engine
namespace Kelvash {
class CameraTracking;
}

class CheatChangeCamera final : public engine::Component {
 public:
  /// Degrees of tilt, and units of offset, per pixel of drag.
  static constexpr float kSpeed = 0.3f;

  // Scene values: the read-outs and the drag areas.
  engine::Text* AngleX = nullptr;
  engine::Text* Distance = nullptr;
  engine::Text* FixZ = nullptr;
  engine::EventTrigger* AngleArea = nullptr;
  engine::EventTrigger* DistanceArea = nullptr;
  engine::EventTrigger* FixZArea = nullptr;

  void OnChangeAngle(const engine::PointerEventData& e);
  void OnChangeHight(const engine::PointerEventData& e);
  void OnFixPos(const engine::PointerEventData& e);

  /// The drag's movement in pixels: the first touch's since the last frame when a
  /// finger is down, else the pointer's own (the mouse).
  static engine::Vec2 Movement(const engine::PointerEventData& e);
  Kelvash::CameraTracking* Tracking() const { return _cameraTracking.Get(); }

 protected:
  void Start() override;

 private:
  engine::Ref<Kelvash::CameraTracking> _cameraTracking;
  bool _bound = false;
};
