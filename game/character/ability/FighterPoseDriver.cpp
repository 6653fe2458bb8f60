/*
 * Computes a fighter's pose procedurally. Start collects the limbs, animator, body and gloves;
 * each late update then runs Apply, which refreshes the channel indices, updates the fall blend
 * from the body's downward speed, and places torso, head, arms and legs from the channel values
 * mixed with the flail. Gloves come last because they follow limbs that must already be in place.
 * The fall blend and flail clock carry over between frames.
 */
#include "game/character/ability/FighterPoseDriver.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/BoneFollower.h"

namespace Kelvash::Character {

namespace {

using engine::Quat;
using engine::Vec3;
using engine::Rotation::Euler;

// Rest geometry of the rig, in the rig object's frame (units; feet at y = 0).
constexpr Vec3 kHips{0.0f, 0.40f, 0.0f};
constexpr Vec3 kTorsoFromHips{0.0f, 0.20f, 0.0f};
constexpr Vec3 kHeadFromHips{0.0f, 0.60f, 0.0f};
constexpr Vec3 kShoulderL{-0.27f, 0.36f, 0.0f};  // from the hips
constexpr Vec3 kShoulderR{0.27f, 0.36f, 0.0f};
constexpr Vec3 kHipJointL{-0.12f, -0.02f, 0.0f};
constexpr Vec3 kHipJointR{0.12f, -0.02f, 0.0f};
constexpr float kArmLength = 0.24f;   // shoulder to wrist
constexpr float kReach = 0.16f;       // extra thrust of a full punch
constexpr float kLegLength = 0.26f;   // hip joint to the leg's end
// Downward speed (units/s) from which the fall flail starts to show, and where it is full.
constexpr float kFallFrom = 2.5f;
// Between the two speeds the blend target rises linearly: 4.25 units/s gives (4.25 - 2.5) / 3.5 =
// 0.5.
constexpr float kFallFull = 6.0f;

}  // namespace

// Indexed by Channel, so the order must match that enum; a swapped pair would drive the wrong
// joint.
const std::array<const char*, FighterPoseDriver::ChannelCount> FighterPoseDriver::kChannelNames = {
    "lean", "twist", "tilt", "bob", "head", "armL", "armR", "armLOut", "armROut", "reachL", "reachR", "legL", "legR"};
// Indexed by Limb, in the enum's order.
const std::array<const char*, FighterPoseDriver::LimbCount> FighterPoseDriver::kLimbNames = {
    "Hips", "Torso", "Head", "ArmL", "ArmR", "HandL", "HandR", "LegL", "LegR"};

FighterPoseDriver::FighterPoseDriver() {
  ReceiveEngineUpdates(engine::EngineUpdates::Late);
  // -1 marks a channel as absent. CacheChannels returns early while the controller is still null,
  // so the indices must start out this way.
  _channelIndex.fill(-1);
}

void FighterPoseDriver::Start() {
  engine::GameObject* rig = GetGameObject().Find("Rig");
  for (size_t i = 0; i < LimbCount; ++i) {
    // Limbs already assigned through SetLimb win over the search by name.
    if (_limbs[i] || !rig) continue;
    if (engine::GameObject* limb = rig->Find(kLimbNames[i])) _limbs[i] = &limb->GetTransform();
  }
  if (!_animator) _animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
  _body = GetGameObject().GetComponentInParent<engine::Rigidbody>();
  // Gloves are searched from the unit's object when there is one, otherwise from this object down.
  // Inactive ones are included, so a later weapon switch needs no new search.
  engine::GameObject* fighter = &GetGameObject();
  if (auto* unit = GetGameObject().GetComponentInParent<CharacterUnit>()) fighter = &unit->GetGameObject();
  _followers.clear();
  fighter->GetComponentsInChildren<BoneFollower>(_followers, true);
  for (BoneFollower* follower : _followers) follower->SetFollowedBy(this);
  _onFollowers.reserve(_followers.size());  // switching weapons then allocates nothing
  _onFollowersStale = true;
}

void FighterPoseDriver::LateUpdate() { Apply(engine::Time::DeltaTime()); }

// Looks the names up only when the controller changes; a controller lacking a channel leaves -1 in
// its slot.
void FighterPoseDriver::CacheChannels() {
  const engine::AnimatorController* controller = _animator ? _animator->Pose().Controller() : nullptr;
  if (controller == _cachedFor) return;
  _cachedFor = controller;
  for (size_t i = 0; i < ChannelCount; ++i) _channelIndex[i] = controller ? controller->FindChannel(kChannelNames[i]) : -1;
}

// An absent channel reads as 0, its neutral value. The indices must belong to the current
// controller, so CacheChannels has to run first.
float FighterPoseDriver::Read(Channel channel) const {
  const int index = _channelIndex[channel];
  return index < 0 ? 0.0f : _animator->Pose().Value(static_cast<size_t>(index));
}

void FighterPoseDriver::FollowBones() {
  if (_onFollowersStale) {
    _onFollowersStale = false;
    _onFollowers.clear();
    for (BoneFollower* follower : _followers)
      if (follower->IsActiveAndEnabled()) _onFollowers.push_back(follower);
  }
  // Tested again here because a glove can go off after the list was made.
  for (BoneFollower* follower : _onFollowers)
    if (follower->IsActiveAndEnabled()) follower->Follow();
}

void FighterPoseDriver::Apply(float deltaTime) {
  if (!_animator || !_animator->IsActiveAndEnabled()) {
    FollowBones();  // the limbs stay where the ragdoll put them; the gloves stay on them
    return;
  }
  CacheChannels();

  // Falling: blend the flail in quickly, out a little slower.
  const float down = _body ? -_body->Velocity().y : 0.0f;
  const float fallTarget = engine::Mathf::Clamp01((down - kFallFrom) / (kFallFull - kFallFrom));
  const float rate = fallTarget > _fall ? 8.0f : 4.0f;
  // Closes a share of the gap each frame: at 0.02 s and rate 8, 16 percent. The clamp stops a
  // frame longer than 0.125 s from overshooting the target.
  _fall += (fallTarget - _fall) * engine::Mathf::Clamp01(deltaTime * rate);
  _flailClock += deltaTime;
  const float flail = std::sin(_flailClock * 18.0f) * 25.0f * _fall;

  // The animated lean fades out as the fall fades in, ending at 20 degrees backwards.
  const float lean = Read(Lean) * (1.0f - _fall) - 20.0f * _fall;
  const Quat torso = Euler(lean, Read(Twist), Read(Tilt) + flail * 0.3f);
  const Vec3 hips = kHips + Vec3(0.0f, Read(Bob) * 0.01f, 0.0f);
  const Quat nod = Euler(Read(Nod) * (1.0f - _fall) - 15.0f * _fall, 0.0f, 0.0f);

  auto place = [&](Limb limb, Vec3 position, Quat rotation) {
    if (engine::Transform* t = _limbs[limb]) t->SetLocalPositionAndRotation(position, rotation);
  };
  place(Hips, hips, Euler(0.0f, Read(Twist) * 0.3f, 0.0f));
  // The offset is turned by the torso's rotation, so the torso swings about the hips rather than
  // about its own centre.
  place(Torso, hips + torso * kTorsoFromHips, torso);
  place(Head, hips + torso * kHeadFromHips, torso * nod);

  // Arms hang down (-y); a raise swings them forward, "out" away from the body.
  auto arm = [&](Limb armLimb, Limb hand, Vec3 shoulderOffset, float raise, float out, float reach, float side) {
    // The side's sign makes the arms beat in opposition: at full fall one reaches up to 175
    // degrees while the other is at 125.
    const float flailRaise = 150.0f + flail * side;
    raise = raise + (flailRaise - raise) * _fall;
    out = out + (35.0f - out) * _fall;
    const Quat rotation = torso * Euler(-raise, 0.0f, out * side);
    const Vec3 shoulder = hips + torso * shoulderOffset;
    // A full punch stretches the arm from 0.24 to 0.40 units.
    const float length = kArmLength + kReach * engine::Mathf::Clamp01(reach);
    // The arm is placed by its midpoint, half a length below the shoulder, and the hand at the far
    // end; both shift together as the reach grows.
    place(armLimb, shoulder + rotation * Vec3(0.0f, -length * 0.5f, 0.0f), rotation);
    place(hand, shoulder + rotation * Vec3(0.0f, -length, 0.0f), rotation);
  };
  arm(ArmL, HandL, kShoulderL, Read(RaiseL), Read(OutL), Read(ReachL), -1.0f);
  arm(ArmR, HandR, kShoulderR, Read(RaiseR), Read(OutR), Read(ReachR), 1.0f);

  auto leg = [&](Limb limb, Vec3 joint, float swing, float side) {
    // At full fall the animated swing is gone and the legs kick up to 30 degrees either way, in
    // opposition.
    swing = swing + (flail * side * 1.2f - swing) * _fall;
    const Quat rotation = Euler(-swing, Read(Twist) * 0.3f, 6.0f * _fall * side);
    // The joint offset is not turned by the torso, so leaning leaves the legs under the hips.
    place(limb, hips + joint + rotation * Vec3(0.0f, -kLegLength * 0.5f, 0.0f), rotation);
  };
  leg(LegL, kHipJointL, Read(SwingL), -1.0f);
  leg(LegR, kHipJointR, Read(SwingR), 1.0f);

  FollowBones();
}

}  // namespace Kelvash::Character
