#include "game/character/ability/BoneFollower.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/FighterPoseDriver.h"

namespace Kelvash::Character {

namespace {

engine::GameObject* FindByName(engine::GameObject& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (size_t i = 0; i < root.ChildCount(); ++i)
    if (engine::GameObject* found = FindByName(*root.Child(i), name)) return found;
  return nullptr;
}

}  // namespace

BoneFollower::BoneFollower() { ReceiveEngineUpdates(engine::EngineUpdates::Late); }

engine::Transform* BoneFollower::Target() {
  if (!_searched) {
    _searched = true;
    // The fighter's root; a loose glove (a menu, a test) searches its own tree.
    engine::GameObject* root = &GetGameObject();
    if (auto* unit = GetGameObject().GetComponentInParent<CharacterUnit>()) root = &unit->GetGameObject();
    else root = &GetGameObject().Root();
    if (engine::GameObject* bone = FindByName(*root, _bone)) _target = engine::Ref<engine::Transform>(&bone->GetTransform());
  }
  return _target.Get();
}

void BoneFollower::Follow() {
  engine::Transform* target = Target();
  if (!target) return;
  if (_euler != _eulerMadeFrom) {
    _eulerMadeFrom = _euler;
    _eulerRotation = engine::Rotation::Euler(_euler);
  }
  const engine::Quat rotation = target->Rotation();
  const engine::Vec3 position = target->Position() + rotation * _offset;
  const engine::Quat own = rotation * _eulerRotation;
  if (RepeatsLastFollow(position, own)) return;
  engine::Transform& transform = GetTransform();
  transform.SetPositionAndRotation(position, own);
  const engine::Transform* parent = transform.Parent();
  _last.frame = engine::Time::FrameCount();
  _last.valid = true;
  _last.parent = parent;
  _last.parentMatrix = parent ? parent->LocalToWorldMatrix() : engine::Mat4(1.0f);
  _last.parentRotation = parent ? parent->Rotation() : engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
  _last.position = position;
  _last.rotation = own;
  _last.version = transform.Version();
}

// The same frame, nobody else wrote the own pose since, the same parent pose (the
// world-to-local step depends on it) and the same pose asked for: the write would
// change nothing. Compared bit for bit, so -0 against 0 or a NaN simply writes again.
bool BoneFollower::RepeatsLastFollow(engine::Vec3 position, engine::Quat rotation) const {
  if (!_last.valid || _last.frame != engine::Time::FrameCount()) return false;
  const engine::Transform& transform = GetTransform();
  if (transform.Version() != _last.version) return false;
  const engine::Transform* parent = transform.Parent();
  if (parent != _last.parent) return false;
  if (std::memcmp(&position, &_last.position, sizeof position) != 0 ||
      std::memcmp(&rotation, &_last.rotation, sizeof rotation) != 0)
    return false;
  if (!parent) return true;
  const engine::Mat4 matrix = parent->LocalToWorldMatrix();
  const engine::Quat parentRotation = parent->Rotation();
  return std::memcmp(&matrix, &_last.parentMatrix, sizeof matrix) == 0 &&
         std::memcmp(&parentRotation, &_last.parentRotation, sizeof parentRotation) == 0;
}

void BoneFollower::SetFollowedBy(FighterPoseDriver* driver) { _followedBy = engine::Ref<FighterPoseDriver>(driver); }

// The driver keeps the list of gloves that are on (most of a fighter's weapons are off).
void BoneFollower::OnEnable() {
  if (FighterPoseDriver* driver = _followedBy.Get()) driver->FollowersSwitched();
}
void BoneFollower::OnDisable() {
  if (FighterPoseDriver* driver = _followedBy.Get()) driver->FollowersSwitched();
}

void BoneFollower::LateUpdate() {
  // An active driver follows this one after placing the hands, earlier or later in
  // this pass; following here as well would only be overwritten.
  if (FighterPoseDriver* driver = _followedBy.Get(); driver && driver->IsActiveAndEnabled()) return;
  Follow();
}

}  // namespace Kelvash::Character
