#pragma once
// A plain follow camera for the sandbox: keeps a fixed offset from its target and
// looks at it, easing its position so pushes and dashes read on screen. The
// match's camera rig replaces it in the levels.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace Kelvash::Character {

class FollowCamera final : public engine::Component {
 public:
  FollowCamera();

  engine::GameObject* Target() const { return _target.Get(); }
  void SetTarget(engine::GameObject* target) { _target = target; }
  /// Camera position relative to the target, world units.
  engine::Vec3 Offset() const { return _offset; }
  void SetOffset(engine::Vec3 v) { _offset = v; }
  /// Share of the remaining distance closed per second (0 or less: snap).
  float Sharpness() const { return _sharpness; }
  void SetSharpness(float v) { _sharpness = v; }

  /// Jumps straight to the target's framing.
  void Snap();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::GameObject> _target;
  engine::Vec3 _offset{0.0f, 7.5f, -6.5f};
  float _sharpness = 6.0f;
  // The camera stops following once the target falls this far below where it started.
  float _floorY = 0.0f;

  friend void RegisterUnitComponents(engine::ComponentRegistry& registry);
};

}  // namespace Kelvash::Character
