/*
 * Hands out shared, read-only sprites from static caches, so equal requests get the same object
 * back for as long as the program runs. No picture is loaded here; a file sprite only carries its
 * path.
 */
#include "engine/ui/Sprite.h"

#include <cmath>
#include <map>

namespace engine {

Sprite::Sprite(std::string name, SpriteShape shape, float cornerRadius, std::string file)
    : _name(std::move(name)), _shape(shape), _cornerRadius(cornerRadius), _file(std::move(file)) {}

std::shared_ptr<const Sprite> Sprite::FromFile(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const Sprite>> cache;
  auto& slot = cache[path];
  if (!slot) slot = std::make_shared<const Sprite>(path, SpriteShape::Texture, 0.0f, path);
  return slot;
}

std::shared_ptr<const Sprite> Sprite::Rounded(float cornerRadius) {
  static std::map<int, std::shared_ptr<const Sprite>> cache;
  // Keys are quarter units: 12.1 * 4 rounds to 48, as 12.0 does, so both share whichever radius
  // was asked for first.
  int key = static_cast<int>(std::lround(cornerRadius * 4.0f));
  auto& slot = cache[key];
  if (!slot) slot = std::make_shared<const Sprite>("Rounded", SpriteShape::RoundedRect, cornerRadius);
  return slot;
}

std::shared_ptr<const Sprite> Sprite::Circle() {
  static auto sprite = std::make_shared<const Sprite>("Circle", SpriteShape::Circle);
  return sprite;
}

}  // namespace engine
