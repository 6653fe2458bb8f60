#pragma once
// A hurting mover: shuttles between two local points for ever (out, pause, back,
// rest) and deals damage to fighters it runs into on the way out. Its damage
// collider (a trigger) is on during the outward move and the far-end pause and
// off from the return through the rest, so only the thrust hurts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/tween/Sequence.h"

namespace engine {
class ComponentRegistry;
}

namespace Kelvash::Level {

void RegisterLevelPieceComponents(engine::ComponentRegistry& registry);

class MovePoints final : public engine::Component, public engine::ICollisionListener {
 public:
  /// Rest at the resting end of every cycle when IntervalIdle is set, seconds.
  static constexpr float kIdleInterval = 0.65f;

  /// Local position of the resting end.
  engine::Vec3 StartPoint{0.0f};
  /// Local position of the far end.
  engine::Vec3 EndPoint{0.0f};
  /// The far-end pause is drawn in [MinTimePause, MaxTimePause] once per enable.
  bool IsRandomPause = false;
  float MinTimePause = 0.0f;
  float MaxTimePause = 0.0f;
  /// Seconds of the move out to EndPoint.
  float Time = 0.0f;
  /// Seconds of the move back to StartPoint.
  float TimeReturn = 0.0f;
  /// Fixed far-end pause (when not random), seconds.
  float TimePause = 0.0f;
  /// Seconds after each enable before the first move.
  float TimeExpectations = 0.0f;
  /// Adds the rest of kIdleInterval at the resting end of every cycle.
  bool IntervalIdle = true;

  float Damage() const { return _damage; }
  void SetDamage(float damage) { _damage = damage; }
  engine::Collider* DamageCollider() const { return _damageCollider.Get(); }
  void SetDamageCollider(engine::Collider* collider) { _damageCollider = collider; }

  /// The far-end pause of the running cycle, seconds (valid once a cycle is built).
  float CyclePause() const { return _pause; }
  bool IsCycling() const { return _seq.IsActive(); }

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterLevelPieceComponents(engine::ComponentRegistry& registry);
  void BuildCycle();
  void SetDamageOn(bool on);

  float _damage = 7.0f;
  engine::Ref<engine::Collider> _damageCollider;
  engine::Sequence _seq;
  float _pause = 0.0f;
};

}  // namespace Kelvash::Level
