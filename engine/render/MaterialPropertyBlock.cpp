/*
 * Stores colour overrides in a small fixed array searched linearly, where only the first _count
 * entries are live.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

bool MaterialPropertyBlock::SetColor(int id, Vec4 color) {
  for (int i = 0; i < _count; ++i)
    if (_ids[i] == id) {
      _colors[i] = color;
      return true;
    }
  // Checked after the search, so a full block still accepts new colours for ids it already holds.
  if (_count == kCapacity) return false;
  _ids[_count] = id;
  _colors[_count] = color;
  ++_count;
  return true;
}

bool MaterialPropertyBlock::HasColor(int id) const {
  for (int i = 0; i < _count; ++i)
    if (_ids[i] == id) return true;
  return false;
}

Vec4 MaterialPropertyBlock::GetColor(int id, Vec4 fallback) const {
  for (int i = 0; i < _count; ++i)
    if (_ids[i] == id) return _colors[i];
  return fallback;
}

}  // namespace engine
