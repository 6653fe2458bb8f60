#pragma once
// A map tile. Told to destroy itself, it flashes towards white for the warning
// time, switches off (Deactivate), sinks 8 units out of sight over about 4 s and
// then switches its object off. SetDefault brings it back from any of these.
//
// The flash goes through the renderer's property block: the material stays shared
// by every tile of the same colour.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/routines/Routine.h"
#include "game/level/base/IMapObject.h"

namespace engine {
class MeshRenderer;
}

namespace Kelvash::Level {

class BasePlatform : public engine::Component, public IMapObject {
 public:
  /// How far below its resting place a sinking tile heads, world units.
  static constexpr float kSinkDepth = 8.0f;
  /// Flash end to switched-off object, seconds (the random switch-off pause included).
  static constexpr float kSinkTime = 4.0f;
  /// Bounds of the random pause between switching off and sinking, seconds.
  static constexpr float kMinSinkPause = 0.1f;
  static constexpr float kMaxSinkPause = 0.5f;

  /// The renderer whose colour is animated; unset: the first one on the object or
  /// its children when the object wakes.
  engine::MeshRenderer* MeshRenderer = nullptr;
  /// Shader colour property that is animated.
  std::string ColorIdStr = "_Color";
  /// Resting value of that property ((1, 1, 1, 0): the material's own colour).
  engine::Vec4 BaseColorMask{1.0f, 1.0f, 1.0f, 0.0f};
  /// Reference point of the tile; unset: the tile's own position.
  engine::Ref<engine::Transform> Pivot;

  /// The pivot's world position when set, else the tile's own.
  engine::Vec3 GetPosition() const override;
  /// Active again, back at its resting local position, resting colour (a fresh
  /// block). A destruction routine still running is not stopped.
  void SetDefault() override;
  /// Starts the destruction routine; `time` is the flash (warning) time in seconds.
  void SetAnimDestroy(float time) override;
  /// The moment the tile stops carrying anything; a plain tile has nothing to switch.
  virtual void Deactivate() {}

  /// The colour value currently written for the animated property.
  engine::Vec4 CurrentColor() const;
  engine::Vec3 StartPosition() const { return _startPos; }

 protected:
  BasePlatform() = default;
  void Awake() override;
  virtual engine::Routine WaitDestroy(float time);
  /// Writes the animated property through the renderer's block.
  void WriteColor(engine::Vec4 color);

  int _colorId = 0;
  engine::Vec3 _startPos{0.0f};
};

}  // namespace Kelvash::Level
