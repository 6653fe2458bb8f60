#pragma once
// Look-ups over a whole scene. They walk every object of the scene, so they are for
// authoring, loading and rare events, never for per-frame code.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

/// Appends every component of type T on the scene's objects that are active in the
/// hierarchy, in hierarchy order (roots in scene order, each object before its children).
template <class T>
void FindActiveComponentsInScene(const Scene& scene, std::vector<T*>& out) {
  for (size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i)->GetComponentsInChildren<T>(out, false);
}

template <class T>
std::vector<T*> FindActiveComponentsInScene(const Scene& scene) {
  std::vector<T*> out;
  FindActiveComponentsInScene<T>(scene, out);
  return out;
}

}  // namespace engine
