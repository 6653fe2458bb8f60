#pragma once
// Draws a mesh with a shared material at its object's transform. Per-object
// colours go through a property block, so the material stays shared.
//
// The "_Color" property of the block tints the material: its rgb is mixed over
// the material colour by its alpha, so (1, 1, 1, 0) leaves the material as it is
// and (1, 1, 1, 1) shows plain white (a tile's flash blends between the two).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer final : public Component {
 public:
  MeshRenderer();

  const MeshPtr& GetMesh() const { return _mesh; }
  void SetMesh(MeshPtr mesh);
  void SetPrimitive(PrimitiveType type) { SetMesh(Mesh::Primitive(type)); }

  /// The material as shared with other renderers; swapping it changes this renderer only.
  const MaterialPtr& SharedMaterial() const { return _material; }
  void SetSharedMaterial(MaterialPtr material);

  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
  bool HasPropertyBlock() const { return !_block.IsEmpty(); }
  /// Shorthand for a block holding only "_Color".
  void SetColorOverride(Vec4 tint);
  void ClearColorOverride() { _block.Clear(); }

  /// The colour drawn: the material tinted by the block.
  Vec4 EffectiveColor() const;

  /// A soft dark disc under the object on whatever surface is below it.
  bool BlobShadow() const { return _blobShadow; }
  void SetBlobShadow(bool on) { _blobShadow = on; }
  /// Whether other objects' blob shadows may fall on this one (floors, tiles).
  bool ReceiveShadows() const { return _receiveShadows; }
  void SetReceiveShadows(bool on) { _receiveShadows = on; }

  /// World-space bounds of the mesh (the box around its transformed local bounds).
  Bounds WorldBounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  MeshPtr _mesh;
  MaterialPtr _material;
  MaterialPropertyBlock _block;
  bool _blobShadow = false;
  bool _receiveShadows = true;
  int32_t _registrySlot = -1;
};

}  // namespace engine
