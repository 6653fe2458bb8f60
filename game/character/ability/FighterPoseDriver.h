#pragma once
// Stands in for skeletal animation: each frame after the animators have run it
// places the fighter's rig limbs (all flat under one "Rig" object, so ragdoll
// bodies can take them over one by one) from the animator's pose channels:
//
//   lean, twist, tilt  torso about the hips (degrees; lean > 0 bends forward)
//   bob                hips height offset (centimetres)
//   head               nod (degrees)
//   armL, armR         shoulder raise forward (degrees), armLOut / armROut sideways
//   reachL, reachR     fist thrust along the arm (0..1)
//   legL, legR         hip swing forward (degrees)
//
// While the fighter drops fast (knocked off, falling) a flail is blended over the
// pose. When the animator is switched off (ragdoll) it leaves the limbs alone.
// Either way it then places the fighter's gloves (bone followers) on their limbs,
// so a glove is placed once a frame, after its hand.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/character/ability/AppearanceAttackComponents.h"

namespace engine {
class Animator;
class AnimatorController;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Kelvash::Character {

class BoneFollower;

class FighterPoseDriver final : public engine::Component {
 public:
  enum Limb : uint8_t { Hips, Torso, Head, ArmL, ArmR, HandL, HandR, LegL, LegR, LimbCount };
  enum Channel : uint8_t { Lean, Twist, Tilt, Bob, Nod, RaiseL, RaiseR, OutL, OutR, ReachL, ReachR, SwingL, SwingR, ChannelCount };
  static const std::array<const char*, ChannelCount> kChannelNames;
  static const std::array<const char*, LimbCount> kLimbNames;

  FighterPoseDriver();

  engine::Animator* GetAnimator() const { return _animator; }
  void SetAnimator(engine::Animator* animator) { _animator = animator; }
  /// The limb objects, named as kLimbNames under the rig (found by name when not set).
  void SetLimb(Limb limb, engine::Transform* transform) { _limbs[limb] = transform; }
  engine::Transform* GetLimb(Limb limb) const { return _limbs[limb]; }
  /// How far the falling flail is blended in (0..1).
  float FallBlend() const { return _fall; }

  /// Places the limbs from the current pose, then the gloves (called every late update).
  void Apply(float deltaTime);
  /// A glove of this fighter was switched on or off (a weapon change): the list of
  /// gloves to place is made again before the next placing.
  void FollowersSwitched() { _onFollowersStale = true; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void CacheChannels();
  void FollowBones();
  float Read(Channel channel) const;

  friend void ::Kelvash::Character::RegisterAppearanceAttackComponents(engine::ComponentRegistry& registry);

  engine::Animator* _animator = nullptr;
  engine::Rigidbody* _body = nullptr;
  std::array<engine::Transform*, LimbCount> _limbs{};
  std::array<int, ChannelCount> _channelIndex{};
  const engine::AnimatorController* _cachedFor = nullptr;
  std::vector<BoneFollower*> _followers;  // the fighter's gloves, placed right after the hands
  // Those of them that are on, in the same order: one glove pair of the six weapons'
  // is on, and asking each of the others every frame costs a cache miss apiece.
  std::vector<BoneFollower*> _onFollowers;
  bool _onFollowersStale = true;
  float _fall = 0.0f;
  float _flailClock = 0.0f;
};

}  // namespace Kelvash::Character
