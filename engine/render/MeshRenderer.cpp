/*
 * Holds what one object draws: a mesh, a shared material and an optional tint block. A null mesh
 * or material falls back to the box or the default one, so neither pointer is null while drawing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Shader.h"

namespace engine {

MeshRenderer::MeshRenderer() : _mesh(Mesh::Primitive(PrimitiveType::Box)), _material(Material::Default()) {}

void MeshRenderer::SetMesh(MeshPtr mesh) { _mesh = mesh ? std::move(mesh) : Mesh::Primitive(PrimitiveType::Box); }

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
  _material = material ? std::move(material) : Material::Default();
}

void MeshRenderer::SetColorOverride(Vec4 tint) {
  _block.Clear();
  _block.SetColor(ShaderProperty::Color(), tint);
}

Vec4 MeshRenderer::EffectiveColor() const {
  Vec4 base = _material->Color();
  if (_block.IsEmpty()) return base;
  Vec4 tint = _block.GetColor(ShaderProperty::Color(), Vec4(0.0f));
  // Alpha here is the mixing weight, not opacity: grey 0.2 under white at alpha 0.5 gives 0.6. The
  // material's own alpha is kept.
  return Vec4(glm::mix(Vec3(base), Vec3(tint), glm::clamp(tint.a, 0.0f, 1.0f)), base.a);
}

Bounds MeshRenderer::WorldBounds() const {
  return TransformBounds(_mesh->LocalBounds(), GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() { RenderRegistry::Add(RenderRegistry::Lists().renderers, this, _registrySlot); }
void MeshRenderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::Lists().renderers, _registrySlot); }

}  // namespace engine
