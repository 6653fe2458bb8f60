#pragma once
// One grant of a timed buff: which kind and how long it lasts. Items hold one and
// hand it to the fighter's BuffAbility, which keeps its own copy.
#include "game/character/ability/TypeBuff.h"

namespace Kelvash::Character::Ability {

struct Buff {
  TypeBuff Type = TypeBuff::Shield;
  /// Seconds of scaled game time the buff lasts from its grant.
  float TimeActive = 0.0f;
};

}  // namespace Kelvash::Character::Ability
