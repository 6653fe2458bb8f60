#pragma once
// Components that every content file may use, independent of any module.
#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Math.h"

namespace engine {

/// Turns its object steadily; used for menu previews and the demo scene.
class Rotator final : public Component {
 public:
  Rotator() { ReceiveEngineUpdates(EngineUpdates::Frame); }
  Vec3 DegreesPerSecond() const { return _degreesPerSecond; }
  void SetDegreesPerSecond(Vec3 v) { _degreesPerSecond = v; }

 protected:
  void Update() override;

 private:
  Vec3 _degreesPerSecond{0.0f, 45.0f, 0.0f};
};

void RegisterBuiltinComponents(ComponentRegistry& registry);

}  // namespace engine
