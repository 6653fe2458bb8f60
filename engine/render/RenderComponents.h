#pragma once
// Content names of the render components:
//   "MeshRenderer": mesh ("Box", "Sphere", ...), color, tint (a "_Color" override),
//                   blobShadow, receiveShadows
//   "Camera": fieldOfView, near, far, main, horizonColor, zenithColor, nadirColor,
//             solidBackground, backgroundColor, cullingMask (layer names), renderTexture [w, h]
//   "DirectionalLight": color, intensity, skyAmbient, groundAmbient
//   "ParticleSystem": burstCount, lifetime, speed, size, color, gravity, spread,
//                     playOnAwake, shape
//   "ScreenGroundAnchor": viewportPoint [x, y] (0..1), portraitViewportPoint [x, y] (0..1, used
//                         while the screen is taller than wide), groundHeight
#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
