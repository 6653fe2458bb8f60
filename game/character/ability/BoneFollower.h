#pragma once
// Keeps an object (a worn glove) on a rig limb of its fighter, so weapon pieces
// that live in the fighter's weapon set still sit on the animated hands. The
// limb is found by name in the fighter's hierarchy once and then followed every
// late update: by the fighter's pose driver right after it places the hands while
// that driver is on, else by the follower's own late update. A second follow in
// the same frame whose inputs are bit for bit the first's would write the same
// pose, so it is left out.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/character/ability/AppearanceAttackComponents.h"

namespace engine {
class Transform;
}

namespace Kelvash::Character {

class FighterPoseDriver;

class BoneFollower final : public engine::Component {
 public:
  BoneFollower();

  /// Name of the limb object to follow ("HandL").
  const std::string& Bone() const { return _bone; }
  void SetBone(std::string bone) { _bone = std::move(bone); }
  /// Offset in the limb's frame (units) and extra rotation (Euler degrees).
  engine::Vec3 Offset() const { return _offset; }
  void SetOffset(engine::Vec3 offset) { _offset = offset; }
  engine::Vec3 EulerOffset() const { return _euler; }
  void SetEulerOffset(engine::Vec3 euler) { _euler = euler; }

  /// The followed limb, or null when the fighter has none of that name.
  engine::Transform* Target();
  void Follow();
  /// The pose driver that follows this one each frame (set by the driver).
  void SetFollowedBy(FighterPoseDriver* driver);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  friend void ::Kelvash::Character::RegisterAppearanceAttackComponents(engine::ComponentRegistry& registry);

  std::string _bone;
  engine::Vec3 _offset{0.0f};
  engine::Vec3 _euler{0.0f};
  // The extra rotation made from _euler, and the angles it was made from: the
  // angles rarely change, and the trigonometry is most of a follow.
  engine::Vec3 _eulerMadeFrom{std::numeric_limits<float>::quiet_NaN()};  // none yet
  engine::Quat _eulerRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<engine::Transform> _target;
  engine::Ref<FighterPoseDriver> _followedBy;
  bool _searched = false;

  // What the last follow read and wrote, to tell a repeat within its frame.
  struct LastFollow {
    uint64_t frame = 0;
    bool valid = false;
    const engine::Transform* parent = nullptr;
    engine::Mat4 parentMatrix{1.0f};
    engine::Quat parentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 position{0.0f};
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint32_t version = 0;  // own transform's, right after the write
  };
  bool RepeatsLastFollow(engine::Vec3 position, engine::Quat rotation) const;
  LastFollow _last;
};

}  // namespace Kelvash::Character
