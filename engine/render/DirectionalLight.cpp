/*
 * Keeps enabled lights in the registry's list and derives the light's direction from its object's
 * forward axis.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Vec3 DirectionalLight::Direction() const { return glm::normalize(GetTransform().Forward()); }

// List order alone picks the light; the pointer is borrowed from the registry's list.
DirectionalLight* DirectionalLight::Main() {
  const auto& lights = RenderRegistry::Lights();
  return lights.empty() ? nullptr : lights.front();
}

void DirectionalLight::OnEnable() { RenderRegistry::Add(RenderRegistry::Lists().lights, this, _registrySlot); }
void DirectionalLight::OnDisable() { RenderRegistry::Remove(RenderRegistry::Lists().lights, _registrySlot); }

}  // namespace engine
