#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box of `Size()` (full lengths) around `Center()`, in its object's local axes.
class BoxCollider final : public Collider {
 public:
  Vec3 Size() const { return _size; }
  void SetSize(Vec3 size);
  ColliderShape Shape() const override;

 private:
  Vec3 _size{1.0f};
};

}  // namespace engine
