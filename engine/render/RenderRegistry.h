#pragma once
// The renderers, cameras, lights and particle systems that are switched on, kept
// in flat lists (swap-back removal) so that drawing walks arrays, not the scene.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class DirectionalLight;
class MeshRenderer;
class ParticleSystem;

class RenderRegistry {
 public:
  static const std::vector<MeshRenderer*>& Renderers() { return Lists().renderers; }
  static const std::vector<Camera*>& Cameras() { return Lists().cameras; }
  static const std::vector<DirectionalLight*>& Lights() { return Lists().lights; }
  static const std::vector<ParticleSystem*>& Particles() { return Lists().particles; }

  /// Adds `item` and records its slot; removal moves the last entry into the gap.
  template <class T>
  static void Add(std::vector<T*>& list, T* item, int32_t& slot) {
    if (slot >= 0) return;
    slot = static_cast<int32_t>(list.size());
    list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, int32_t& slot) {
    if (slot < 0) return;
    T* last = list.back();
    list[static_cast<size_t>(slot)] = last;
    last->_registrySlot = slot;
    list.pop_back();
    slot = -1;
  }

  struct AllLists {
    std::vector<MeshRenderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<DirectionalLight*> lights;
    std::vector<ParticleSystem*> particles;
  };
  static AllLists& Lists();
};

}  // namespace engine
