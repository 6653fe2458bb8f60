#pragma once
// The see-through part of a wall: while the camera rig keeps reporting it (the
// wall stands between the camera and the player) it wears its see-through
// material; 0.2 s after the last report it turns solid again.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {
class MeshRenderer;
}

namespace Kelvash {

class WallVisionHelper final : public engine::Component {
 public:
  /// Seconds after the last report before the wall is solid again.
  static constexpr float kReturnTime = 0.2f;

  /// The see-through look (scene-set; content gives it as a colour with alpha).
  engine::MaterialPtr invisibleMaterial;

  void SetInvisible();
  bool IsInvisible() const;

 protected:
  void Start() override;

 private:
  engine::Routine ReturnToVisible();

  engine::MeshRenderer* _mesh = nullptr;
  engine::MaterialPtr _defaultMaterial;
  engine::RoutineHandle _returnToVisibleCoroutine;
};

}  // namespace Kelvash
