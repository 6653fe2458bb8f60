/*
 * Finds a currency icon by linear search, falling back to the first icon so an unknown id can
 * still show something.
 */
#include "game/shell/SpriteSetting.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Kelvash {

engine::SpritePtr SpriteSetting::GetSoftSprite(const std::string& id) const {
  for (const SpriteItem& item : SoftMonies)
    if (item.Id == id) return item.Icon;
  engine::Log::Error(fmt::format("Sprite for id {0} isn't find!!!", id));
  return SoftMonies.empty() ? nullptr : SoftMonies.front().Icon;
}

}  // namespace Kelvash
