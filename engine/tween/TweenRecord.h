#pragma once
// Internal: the pooled state behind a Tween or Sequence handle. Records never move
// (the manager keeps them in fixed blocks) and are reused after a kill; a handle
// holds the record's serial from when it was made, so a reused record reads as a
// different tween. Not part of the module's public surface.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;
class TweenManager;

namespace detail {

/// What a tweener writes to. Transform kinds read and write the transform directly.
enum class TweenKind : uint8_t {
  Sequence,
  LocalMove, Move, LocalScale,  // Vec3 from start to end
  LocalJump, Jump,              // arcs above the straight line to the end
  Shake,                        // offsets around the local start position
  Vec3Value,                    // getter/setter pair
  FloatValue, IntValue,         // getter/setter pair or update callback
  ColorValue,                   // getter/setter pair
};

struct TweenRecord;

/// One entry of a sequence's timeline: a nested tween or a callback at `start`.
struct SequenceItem {
  TweenRecord* tween = nullptr;
  double start = 0.0;
  Delegate<void()> callback;
};

struct TweenRecord {
  bool Nested() const { return parent != nullptr; }

  TweenManager* manager = nullptr;
  TweenRecord* parent = nullptr;  // the sequence that owns it, if nested
  uint32_t serial = 1;
  TweenKind kind = TweenKind::FloatValue;

  // Life.
  bool inUse = false;      // handed out, not yet recycled
  bool killed = false;     // waiting to be recycled
  bool started = false;    // start values captured
  bool complete = false;
  bool playing = true;     // false while paused
  bool autoKill = true;
  bool unscaled = false;   // real time instead of scaled time
  int depth = 0;           // > 0 while the record is being advanced

  // Timing. `total` counts from the record's start, delay included.
  Ease ease = Easing::Default;
  double delay = 0.0;
  double duration = 0.0;   // one loop
  int loops = 1;           // -1: endless
  int completedLoops = 0;
  double total = 0.0;
  double loopPosition = -1.0;  // sequences: last applied time within the loop

  std::string id;
  int32_t targetId = 0;    // 0: no target; otherwise the tween dies with it
  const void* targetKey = nullptr;

  Delegate<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Tweeners.
  Transform* transform = nullptr;
  Vec4 startValue{0.0f};
  Vec4 endValue{0.0f};
  float jumpHeight = 0.0f;
  int jumpCount = 1;
  bool snapping = false;
  std::vector<Vec3> shakePoints;  // offsets, the last one zero
  Delegate<float()> getFloat;
  Delegate<void(float)> setFloat;
  Delegate<void(int)> setInt;
  Delegate<Vec3()> getVec3;
  Delegate<void(Vec3)> setVec3;
  Delegate<Vec4()> getColor;
  Delegate<void(Vec4)> setColor;

  // Sequences.
  std::vector<SequenceItem> items;
  double lastInsert = 0.0;  // where Join places its tween

  /// Duration of all loops and the delay; a large number for endless loops.
  double FullDuration() const {
    if (loops < 0) return 1e30;
    return delay + duration * loops;
  }
};

}  // namespace detail
}  // namespace engine
