#pragma once
// Content names of the render components:
//   "MeshRenderer": mesh ("Box", "Sphere", ...), color, tint (a "_Color" override),
//                   blobShadow, receiveShadows
//   "Camera": fieldOfView, near, far, main, horizonColor, zenithColor, nadirColor
//   "DirectionalLight": color, intensity, skyAmbient, groundAmbient
//   "ParticleSystem": burstCount, lifetime, speed, size, color, gravity, spread,
//                     playOnAwake, shape
#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
