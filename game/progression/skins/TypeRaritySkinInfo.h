#pragma once
// How one rarity is presented: its label's localization key and badge colour.
#include <string>

#include "engine/math/Math.h"
#include "game/progression/skins/TypeRaritySkin.h"

namespace Kelvash::Skins {

struct TypeRaritySkinInfo {
  Skins::TypeRaritySkin TypeRaritySkin = Skins::TypeRaritySkin::None;
  std::string Name;
  engine::Vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA, 0..1
};

}  // namespace Kelvash::Skins
