#pragma once
// The kinds of timed buff a fighter can carry. The values are stable (they are
// written in item content), so new kinds go at the end.
#include <cstdint>
#include <string_view>

namespace Kelvash::Character::Ability {

enum class TypeBuff : int32_t {
  Shield = 0,  // absorbs the next accepted hit, then is used up
  Froze = 1,   // the fighter takes no input while it lasts
};

/// "Shield", "Froze", or the number for a value no kind has.
std::string_view TypeBuffName(TypeBuff type);

}  // namespace Kelvash::Character::Ability
