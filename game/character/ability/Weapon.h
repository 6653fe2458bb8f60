#pragma once
// One weapon (a pair of gloves) carried, hidden, on every fighter. The attack
// ability shows the worn one, gives the fighter's animator its controller and
// reads the current combo step's values at the moment of use.
//
//   { "type": "Weapon", "ID": "Glove01", "Animator": "Glove01",
//     "ComboAttacks": [ { "Damage": 8, "Move": [0, 0, 3], "PushForce": [0, 0, 6],
//                         "animPauseTime": 0.12, "stunTime": 0.3,
//                         "AttackColliders": ["Strike0"], "attackFxs": ["fx/PunchSpark"],
//                         "attackFxPositions": ["Strike0"], "SetFxChild": false } ] }
#include <string>
#include <vector>

#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class Weapon final : public engine::Component {
 public:
  /// One combo step. Vectors are in the attacker's body frame (x right, y up, z forward).
  struct ComboAttackParameters {
    /// Health points one hit of this step takes.
    float Damage = 0.0f;
    /// Velocity given to the attacker when the clip calls AttackMove (units/s).
    engine::Vec3 Move{0.0f};
    /// Velocity given to the victim; only its horizontal part is used (units/s).
    engine::Vec3 PushForce{0.0f};
    /// Hit-stop in seconds: both hit animations freeze this long; 0 or less: none.
    float animPauseTime = 0.15f;
    /// Seconds a hit bot cannot move, turn, dash or attack.
    float stunTime = 0.3f;
    /// Striking colliders, each with a CollisionDetector; enabled only while the step is live.
    std::vector<engine::Collider*> AttackColliders;
    /// Effects spawned by AttackFxPlay: every template at every point.
    std::vector<engine::PrefabPtr> attackFxs;
    std::vector<engine::Transform*> attackFxPositions;
    /// Spawned effects follow their point (true) or stay where they appeared.
    bool SetFxChild = true;
  };

  /// Identifier, compared exactly ("Glove01" is the default weapon).
  std::string ID;
  /// The controller the fighter's animator takes while this weapon is worn.
  engine::AnimatorControllerPtr Animator;
  /// Step 0 first; content must give at least one.
  std::vector<ComboAttackParameters> ComboAttacks;
};
