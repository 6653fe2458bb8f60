#pragma once
// The fighter part a skin belongs to.
#include <cstdint>

namespace Kelvash::Skins {

enum class TypeSkin : int32_t {
  None = 0,
  Body = 1,
  Bodypart = 2,
  Eye = 3,
  Head = 4,
  Face = 5,
  Tail = 6,
};

}  // namespace Kelvash::Skins
