/*
 * Ties the shell's component types to the names that scene content uses for them. The strings are
 * the link to that content, so changing one here means changing the scenes too.
 */
#include "game/shell/UtilityComponents.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/shell/DynamicCanvas.h"
#include "game/shell/EmptyGraphic.h"
#include "game/shell/FPSCounter.h"
#include "game/shell/MonitoringOrientation.h"
#include "game/shell/ShadersManager.h"

namespace Kelvash::Utils {

void RegisterUtilityComponents(engine::ComponentRegistry& registry) {
  registry.Register<MonitoringOrientation>("MonitoringOrientation");
  registry.Register<Gameplay::ShadersManager>("ShadersManager");
  registry.Register<DynamicCanvas>("DynamicCanvas");
  registry.Register<FPSCounter>("FPSCounter");
  // raycastTarget goes through the getter and setter rather than straight to a member.
  registry.Register<EmptyGraphic>(
      "EmptyGraphic",
      engine::ComponentFields<EmptyGraphic>().Property("raycastTarget", &EmptyGraphic::RaycastTarget, &EmptyGraphic::SetRaycastTarget));
}

}  // namespace Kelvash::Utils
