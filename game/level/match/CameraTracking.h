#pragma once
// The level's camera rig: follows the player's fighter at a fixed offset and a
// height fixed on the first frame (jumps and falls do not move it up or down),
// shakes the camera when the player lands a hit or takes a hard one, turns walls
// between camera and player see-through, and stops 2.5 s after the player dies.
// The camera is a child of the rig.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "framework/time_management/ILateUpdatable.h"
#include "framework/time_management/IUpdatable.h"
#include "game/character/ability/Damage.h"

namespace engine {
class Camera;
}
namespace Kelvash::Character {
class CharacterUnit;
}
namespace Kelvash::Character::Ability {
class AttackAbility;
class HealthAbility;
}  // namespace Kelvash::Character::Ability

namespace Kelvash {

class CameraTracking final : public engine::Component,
                             public Torvane::TimeManagement::IUpdatable,
                             public Torvane::TimeManagement::ILateUpdatable {
 public:
  using CharacterUnit = Kelvash::Character::CharacterUnit;
  using Damage = Kelvash::Character::Ability::Damage;

  /// Damage below this does not shake the camera; strength is damage × kShakePerDamage.
  static constexpr float kShakeMinDamage = 5.0f;
  static constexpr float kShakePerDamage = 0.1f;
  static constexpr float kShakeDuration = 0.3f;
  /// Seconds the rig keeps following after the player's death.
  static constexpr float kDeadFollowTime = 2.5f;

  // Scene values.
  /// Lowest player height the rig follows (a fighter falling off is not followed down).
  float MinY = 0.0f;
  /// Offset of the rig from the player, world units.
  engine::Vec3 Distance{0.0f, 3.5f, -2.0f};
  engine::Camera* cameraThis = nullptr;
  /// Euler angles of the rig, degrees.
  engine::Vec3 cameraRotation{0.0f};
  uint32_t invisibleWallLayer = 0;
  /// Largest shake offset in units, whatever the damage (a kill zone deals 100000).
  float maxShakeStrength = 1.0f;

  /// Starts following `character`, fixing the follow height on the next late frame.
  void Setting(CharacterUnit* character);
  /// The followed fighter's position.
  engine::Vec3 TargetPos() const;
  CharacterUnit* Player() const { return _player.Get(); }
  bool IsFollowing() const { return _following; }

  void OnUpdate() override;
  void OnLateUpdate() override;
  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }

  /// The strength a damage of `value` shakes with (0: none).
  float ShakeStrength(float value) const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  void StopFollowing();
  void Shake(float strength);
  void OnKilled(Kelvash::Character::Ability::HealthAbility* health, Damage damage);
  void OnDamaged(Kelvash::Character::Ability::HealthAbility* health, Damage damage);
  void OnHit(Kelvash::Character::Ability::AttackAbility* attack, Damage damage);
  engine::Routine DeadMove();

  engine::Ref<CharacterUnit> _player;
  engine::Ref<Kelvash::Character::Ability::HealthAbility> _health;
  engine::Ref<Kelvash::Character::Ability::AttackAbility> _attack;
  engine::RoutineHandle _deadMoveCoroutine;
  engine::Tween _shake;
  bool _isSetting = false;
  bool _following = false;
  float _minY = 0.0f;
  float _distanceMagnitude = 0.0f;
  std::vector<engine::RaycastHit> _wallHits;  // reused every frame
};

}  // namespace Kelvash
