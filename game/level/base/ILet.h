#pragma once
// Obstacles standing on map cells; breakable ones can also be broken.
#include "game/level/base/IMapObject.h"
#include "game/level/base/INavMeshObj.h"

namespace Kelvash::Level {

class ILet : public IMapObject, public INavMeshObj {};

class IBrokenLet {
 public:
  virtual ~IBrokenLet() = default;
  virtual void Break() = 0;
};

}  // namespace Kelvash::Level
