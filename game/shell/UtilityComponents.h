#pragma once
// Content names of the shell's scene components: "MonitoringOrientation",
// "ShadersManager", "DynamicCanvas", "FPSCounter" (timeCounter, minFPS) and
// "EmptyGraphic" (raycastTarget).
#include "engine/assets/ComponentRegistry.h"

namespace Kelvash::Utils {

void RegisterUtilityComponents(engine::ComponentRegistry& registry);

}  // namespace Kelvash::Utils
