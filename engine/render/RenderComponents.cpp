/*
 * Fills render components from content fields. RegisterRenderComponents gives the registry one
 * reader function per component name, and each function copies the fields it finds into a
 * component through its setters. A field that is not found leaves the component's own default
 * alone, so defaults live in the component classes and not here. Values with a limited range or
 * vocabulary are checked on the way in and reported through FieldReader::Fail under their key.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenGroundAnchor.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {

// Returns false and leaves `out` untouched when the field is not read, so callers may pass an
// uninitialised variable as long as they use it only on true.
bool ReadPrimitive(const FieldReader& f, std::string_view key, PrimitiveType& out) {
  std::string name;
  if (!f.Read(key, name)) return false;
  auto type = Mesh::PrimitiveFromName(name);
  if (!type) f.Fail(key, "expected one of: Box, Sphere, Capsule, Cylinder, Cone, HexPrism, Plane");
  out = *type;
  return true;
}

// A point of the screen, 0..1 across and up; outside it the ground would be off screen.
bool ReadViewportPoint(const FieldReader& f, std::string_view key, Vec2& out) {
  // Both edges count as on screen: [0, 1] passes, [0, 1.01] is reported.
  if (!f.Read(key, out)) return false;
  if (out.x < 0.0f || out.x > 1.0f || out.y < 0.0f || out.y > 1.0f) f.Fail(key, "expected [x, y] within 0..1");
  return true;
}

// Reads an optional field through an accessor pair.
template <class T, class C, class Get, class Set>
void Field(const FieldReader& f, std::string_view key, C& c, Get get, Set set) {
  // Starts from the current value, and the setter runs only after a successful read, so an absent
  // field triggers none of the setter's side effects.
  T value = (c.*get)();
  if (f.Read(key, value)) (c.*set)(value);
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& r, const FieldReader& f) {
    PrimitiveType type;
    if (ReadPrimitive(f, "mesh", type)) r.SetPrimitive(type);
    Vec4 color;
    // Swaps this renderer's material pointer instead of recolouring the material, which other
    // renderers may be using.
    if (f.Read("color", color)) r.SetSharedMaterial(Material::Shared(color));
    Vec4 tint;
    // Goes into the property block and replaces whatever the block held, while the material set
    // above stays as it is.
    if (f.Read("tint", tint)) r.SetColorOverride(tint);
    Field<bool>(f, "blobShadow", r, &MeshRenderer::BlobShadow, &MeshRenderer::SetBlobShadow);
    Field<bool>(f, "receiveShadows", r, &MeshRenderer::ReceiveShadows, &MeshRenderer::SetReceiveShadows);
  });
  registry.Register<Camera>("Camera", [](Camera& c, const FieldReader& f) {
    Field<float>(f, "fieldOfView", c, &Camera::FieldOfView, &Camera::SetFieldOfView);
    Field<float>(f, "near", c, &Camera::NearClipPlane, &Camera::SetNearClipPlane);
    Field<float>(f, "far", c, &Camera::FarClipPlane, &Camera::SetFarClipPlane);
    Field<bool>(f, "main", c, &Camera::IsMain, &Camera::SetIsMain);
    Field<Vec4>(f, "horizonColor", c, &Camera::HorizonColor, &Camera::SetHorizonColor);
    Field<Vec4>(f, "zenithColor", c, &Camera::ZenithColor, &Camera::SetZenithColor);
    Field<Vec4>(f, "nadirColor", c, &Camera::NadirColor, &Camera::SetNadirColor);
    Field<bool>(f, "solidBackground", c, &Camera::SolidBackground, &Camera::SetSolidBackground);
    Field<Vec4>(f, "backgroundColor", c, &Camera::BackgroundColor, &Camera::SetBackgroundColor);
    std::vector<std::string> layers;
    if (f.Read("cullingMask", layers)) {
      // The mask starts empty, so the listed layers replace the camera's default mask and do not
      // add to it. An empty list gives mask 0.
      uint32_t mask = 0;
      for (const std::string& name : layers) {
        int layer = Layers::NameToLayer(name);
        if (layer < 0) f.Fail("cullingMask", "unknown layer '" + name + "'");
        // One bit per layer index: layers 0 and 3 give 1 | 8 = 9. Naming a layer twice changes
        // nothing.
        mask |= 1u << layer;
      }
      c.SetCullingMask(mask);
    }
    Vec2 size;
    if (f.Read("renderTexture", size)) {
      if (size.x < 1.0f || size.y < 1.0f) f.Fail("renderTexture", "expected a size of at least [1, 1] pixels");
      // Fractions are cut off, so [256.9, 128] makes a 256 × 128 texture. The check above keeps
      // both sides at 1 or more.
      c.SetTargetTexture(std::make_shared<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y)));
    }
  });
  registry.Register<DirectionalLight>("DirectionalLight", [](DirectionalLight& l, const FieldReader& f) {
    Field<Vec4>(f, "color", l, &DirectionalLight::Color, &DirectionalLight::SetColor);
    Field<float>(f, "intensity", l, &DirectionalLight::Intensity, &DirectionalLight::SetIntensity);
    Field<Vec4>(f, "skyAmbient", l, &DirectionalLight::SkyAmbient, &DirectionalLight::SetSkyAmbient);
    Field<Vec4>(f, "groundAmbient", l, &DirectionalLight::GroundAmbient, &DirectionalLight::SetGroundAmbient);
  });
  registry.Register<ScreenGroundAnchor>("ScreenGroundAnchor", [](ScreenGroundAnchor& a, const FieldReader& f) {
    Vec2 point;
    if (ReadViewportPoint(f, "viewportPoint", point)) a.SetViewportPoint(point);
    // `point` serves both fields, but each setter runs only after its own read, so the first value
    // cannot slip into the portrait setting.
    if (ReadViewportPoint(f, "portraitViewportPoint", point)) a.SetPortraitViewportPoint(point);
    Field<float>(f, "groundHeight", a, &ScreenGroundAnchor::GroundHeight, &ScreenGroundAnchor::SetGroundHeight);
  });
  registry.Register<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, const FieldReader& f) {
    // The setter turns a negative count into 0 and grows the particle storage, so the component is
    // ready to play once loaded.
    Field<int>(f, "burstCount", p, &ParticleSystem::BurstCount, &ParticleSystem::SetBurstCount);
    Field<float>(f, "lifetime", p, &ParticleSystem::Lifetime, &ParticleSystem::SetLifetime);
    Field<float>(f, "speed", p, &ParticleSystem::Speed, &ParticleSystem::SetSpeed);
    Field<float>(f, "size", p, &ParticleSystem::Size, &ParticleSystem::SetSize);
    Field<Vec4>(f, "color", p, &ParticleSystem::Color, &ParticleSystem::SetColor);
    Field<float>(f, "gravity", p, &ParticleSystem::Gravity, &ParticleSystem::SetGravity);
    Field<float>(f, "spread", p, &ParticleSystem::SpreadAngle, &ParticleSystem::SetSpreadAngle);
    Field<bool>(f, "playOnAwake", p, &ParticleSystem::PlayOnAwake, &ParticleSystem::SetPlayOnAwake);
    PrimitiveType shape;
    if (ReadPrimitive(f, "shape", shape)) p.SetShape(shape);
  });
}

}  // namespace engine
