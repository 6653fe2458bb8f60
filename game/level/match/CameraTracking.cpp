/*
 * Moves the rig in two passes: OnUpdate casts a ray for walls in the way, and OnLateUpdate places
 * the rig. Setting starts both passes and hooks the fighter's health and attack events, which
 * drive the shakes and the delayed stop after death. StopFollowing ends the passes but keeps those
 * hooks; Unsubscribe drops them. Following moves the rig while a shake moves the child camera, so
 * neither overwrites the other's position.
 */
#include "game/level/match/CameraTracking.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/level/match/WallVisionHelper.h"

namespace Kelvash {

using Kelvash::Character::Ability::AttackAbility;
using Kelvash::Character::Ability::HealthAbility;
namespace TM = Torvane::TimeManagement;

void CameraTracking::Start() {
  GetTransform().SetRotation(engine::Rotation::Euler(cameraRotation));
  _distanceMagnitude = engine::Vec::Magnitude(Distance);
}

// Makes the next late frame fix the height anew. The passes stopped by OnDisable are not resumed
// here; that takes a call to Setting.
void CameraTracking::OnEnable() { _isSetting = false; }

void CameraTracking::OnDisable() { StopFollowing(); }

void CameraTracking::OnDestroy() {
  StopFollowing();
  Unsubscribe();
  _shake.Kill();
}

void CameraTracking::StopFollowing() {
  TM::DisableUpdates(this);
  TM::DisableLateUpdates(this);
  _following = false;
}

void CameraTracking::Setting(CharacterUnit* character) {
  // Old hooks go first: a second call would otherwise leave the former fighter's events driving
  // this camera, or hook the same fighter twice.
  Unsubscribe();
  _player = character;
  _isSetting = false;
  if (character) {
    if (auto* health = character->GetAbility<HealthAbility>()) {
      health->Killed.Add<&CameraTracking::OnKilled>(this);
      health->Damaged.Add<&CameraTracking::OnDamaged>(this);
      _health = health;
    }
    if (auto* attack = character->GetAbility<AttackAbility>()) {
      attack->OnHit.Add<&CameraTracking::OnHit>(this);
      _attack = attack;
    }
  }
  // A stop still pending from an earlier death would otherwise end the following of the new
  // fighter.
  StopRoutine(_deadMoveCoroutine);
  TM::EnableUpdates(this);
  TM::EnableLateUpdates(this);
  _following = true;
}

void CameraTracking::Unsubscribe() {
  if (HealthAbility* health = _health.Get()) {
    health->Killed.Remove<&CameraTracking::OnKilled>(this);
    health->Damaged.Remove<&CameraTracking::OnDamaged>(this);
  }
  if (AttackAbility* attack = _attack.Get()) attack->OnHit.Remove<&CameraTracking::OnHit>(this);
  _health = nullptr;
  _attack = nullptr;
}

// Gives the origin when there is no fighter, which looks the same as a fighter standing there;
// Player() tells the two apart.
engine::Vec3 CameraTracking::TargetPos() const {
  CharacterUnit* player = _player.Get();
  return player ? player->Position() : engine::Vec3(0.0f);
}

void CameraTracking::OnLateUpdate() {
  CharacterUnit* player = _player.Get();
  if (!player) return;
  const engine::Vec3 p = player->Position();
  // Below MinY the whole rig holds still, sideways too, and no height is fixed from such a
  // position.
  if (p.y < MinY) return;
  if (!_isSetting) {
    _minY = p.y;
    _isSetting = true;
  }
  // With Distance (0, 3.5, -2) and a first player position of (4, 1, 6) the rig goes to (4, 4.5,
  // 4); a jump to y 3 leaves it at 4.5.
  GetTransform().SetPosition(engine::Vec3(p.x + Distance.x, _minY + Distance.y, p.z + Distance.z));
}

void CameraTracking::OnUpdate() {
  CharacterUnit* player = _player.Get();
  engine::PhysicsWorld* world = engine::PhysicsWorld::Of(GetEngine());
  if (!player || !cameraThis || !world || invisibleWallLayer == 0) return;
  const engine::Vec3 from = cameraThis->GetTransform().Position();
  const engine::Vec3 towards = player->Position() - from;
  // With the camera practically on the player there is no direction to normalize.
  if (engine::Vec::SqrMagnitude(towards) < 1e-8f) return;
  // The ray is as long as the offset measured once in Start, about 4.03 for (0, 3.5, -2), so a
  // later change to Distance does not alter it.
  world->RaycastAll(from, engine::Vec::Normalized(towards), _wallHits, _distanceMagnitude, invisibleWallLayer);
  for (const engine::RaycastHit& hit : _wallHits)
    if (engine::Collider* collider = hit.GetCollider())
      if (auto* wall = collider->GetGameObject().GetComponent<WallVisionHelper>()) wall->SetInvisible();
}

// With a maximum of 1, damage 4 gives 0, damage 5 gives 0.5 and damage 20 is cut from 2 to 1.
float CameraTracking::ShakeStrength(float value) const {
  if (value < kShakeMinDamage) return 0.0f;
  return std::min(value * kShakePerDamage, maxShakeStrength);
}

void CameraTracking::Shake(float strength) {
  if (!cameraThis || strength <= 0.0f) return;
  // A shake rests where it started: finish the running one first, or the camera
  // would drift off its place in the rig.
  _shake.Kill(true);
  _shake = engine::Tweens::ShakePosition(cameraThis->GetTransform(), kShakeDuration, strength, 10, 90.0f, false, true);
}

void CameraTracking::OnHit(AttackAbility* /*attack*/, Damage damage) { Shake(ShakeStrength(damage.DamageValue)); }

void CameraTracking::OnDamaged(HealthAbility* /*health*/, Damage damage) {
  // Harm from the arena itself (the kill zone's 100000) does not shake.
  if (!damage.Source.Get()) return;
  Shake(ShakeStrength(damage.DamageValue));
}

void CameraTracking::OnKilled(HealthAbility* /*health*/, Damage /*damage*/) {
  // Keeps a single countdown running if another death is reported.
  StopRoutine(_deadMoveCoroutine);
  _deadMoveCoroutine = StartRoutine(DeadMove());
}

engine::Routine CameraTracking::DeadMove() {
  co_await engine::Wait::Seconds(kDeadFollowTime);
  StopFollowing();
}

}  // namespace Kelvash
