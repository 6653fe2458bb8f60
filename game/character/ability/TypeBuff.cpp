#include "game/character/ability/TypeBuff.h"

namespace Kelvash::Character::Ability {

std::string_view TypeBuffName(TypeBuff type) {
  switch (type) {
    case TypeBuff::Shield: return "Shield";
    case TypeBuff::Froze: return "Froze";
  }
  // Content may carry a value no kind has; the numbers cover the usual few.
  static constexpr std::string_view kNumbers[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const int32_t v = static_cast<int32_t>(type);
  return (v >= 0 && v < 10) ? kNumbers[v] : std::string_view("unknown");
}

}  // namespace Kelvash::Character::Ability
