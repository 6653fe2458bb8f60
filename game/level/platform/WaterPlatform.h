#pragma once
// A water tile: it flashes and sinks with its ring like any tile, but nobody stands
// on it and it adds nothing to the navigation mesh.
#include "game/level/platform/BasePlatform.h"

namespace Kelvash::Level {

class WaterPlatform final : public BasePlatform {};

}  // namespace Kelvash::Level
