#pragma once
// A skin's rarity, from least to most rare.
#include <cstdint>

namespace Kelvash::Skins {

enum class TypeRaritySkin : int32_t {
  None = 0,
  Common = 1,
  Rare = 2,
  Epic = 3,
  Legendary = 4,
  Premium = 5,
};

}  // namespace Kelvash::Skins
