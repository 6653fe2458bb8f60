#pragma once
// Icons of the soft currencies, by currency id, and the advert icon.
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace Kelvash {

struct SpriteItem {
  std::string Id;
  engine::SpritePtr Icon;
};

class SpriteSetting {
 public:
  std::vector<SpriteItem> SoftMonies;
  engine::SpritePtr AdSprite;

  /// The icon of the first item with this id; otherwise logs an error and answers
  /// the first item's icon (null when there are none).
  engine::SpritePtr GetSoftSprite(const std::string& id) const;
};

}  // namespace Kelvash
