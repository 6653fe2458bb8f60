#pragma once
// One dose of harm. Always passed and stored by value: every hand-over copies it,
// so nobody can change a damage another party already holds.
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Kelvash::Character {
class CharacterUnit;
}

namespace Kelvash::Character::Ability {

struct Damage {
  /// Where the harm came from when it was dealt (world units): the attacker's
  /// position for punches, the hazard's own position, zero for the kill zone.
  engine::Vec3 SourcePosition{0.0f};
  /// Health points to take away; never negative (health refuses negative values).
  float DamageValue = 0.0f;
  /// The fighter who dealt it; empty for harm from the arena. Reads as null once
  /// that fighter is destroyed.
  engine::Ref<CharacterUnit> Source;
  /// True: applies even while the victim's health ability is held off (the kill zone).
  bool DamageInDeactivated = false;
};

}  // namespace Kelvash::Character::Ability
