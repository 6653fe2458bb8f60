#pragma once
// A surface look shared by many renderers: a colour and whether it blends.
// Renderers hold a shared pointer; changing a material changes every renderer
// using it, which is why per-object tints go through a MaterialPropertyBlock.
#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Material", Vec4 color = Vec4(1.0f));

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  /// RGBA in 0..1 (sRGB). An alpha below 1 makes the surface blend.
  Vec4 Color() const { return _color; }
  void SetColor(Vec4 color) { _color = color; }
  bool IsTransparent() const { return _color.a < 0.999f; }

  /// One material per distinct colour, shared by every content file that names it.
  static std::shared_ptr<Material> Shared(Vec4 color);
  /// The plain white material new renderers start with.
  static std::shared_ptr<Material> Default();

 private:
  std::string _name;
  Vec4 _color;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
