#pragma once
// Per-renderer overrides of material properties. A renderer keeps its own copy of
// the block; the shared material is never touched or copied.
//
//   MaterialPropertyBlock block;
//   renderer.GetPropertyBlock(block);
//   block.SetColor(colorId, flash);
//   renderer.SetPropertyBlock(block);
#include <array>
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  static constexpr int kCapacity = 4;

  /// Sets a colour property by id (Shader::PropertyToID). Beyond kCapacity
  /// distinct properties the call is ignored and returns false.
  bool SetColor(int id, Vec4 color);
  bool HasColor(int id) const;
  Vec4 GetColor(int id, Vec4 fallback = Vec4(0.0f)) const;
  void Clear() { _count = 0; }
  bool IsEmpty() const { return _count == 0; }

 private:
  std::array<int, kCapacity> _ids{};
  std::array<Vec4, kCapacity> _colors{};
  uint8_t _count = 0;
};

}  // namespace engine
