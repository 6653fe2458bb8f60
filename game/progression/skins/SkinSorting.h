#pragma once
// Lists of catalogue entries in ascending rarity (common first).
#include <algorithm>
#include <vector>

#include "game/progression/skins/BaseSkinData.h"

namespace Kelvash::Skins {

/// Stable, so entries of equal rarity keep their catalogue order. Nulls go last.
inline void SortByRarity(std::vector<const BaseSkinData*>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const BaseSkinData* a, const BaseSkinData* b) {
    if (!a || !b) return a && !b;
    return a->CompareTo(b) < 0;
  });
}

}  // namespace Kelvash::Skins
