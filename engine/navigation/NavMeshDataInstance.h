#pragma once
// Handle of navigation data added to a NavMesh; 0 means "not added".
#include <cstdint>

namespace engine {

struct NavMeshDataInstance {
  uint32_t id = 0;
  bool Valid() const { return id != 0; }
};

}  // namespace engine
