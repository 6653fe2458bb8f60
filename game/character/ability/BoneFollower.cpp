#include "game/character/ability/BoneFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "game/character/CharacterUnit.h"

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
  GetTransform().SetPositionAndRotation(target->Position() + rotation * _offset, rotation * _eulerRotation);
}

void BoneFollower::LateUpdate() { Follow(); }

}  // namespace Kelvash::Character
