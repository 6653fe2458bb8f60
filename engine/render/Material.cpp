/*
 * Hands out materials that many renderers share, from a cache by colour and a single default.
 */
#include "engine/render/Material.h"

#include <cstdio>
#include <map>
#include <tuple>

namespace engine {

Material::Material(std::string name, Vec4 color) : _name(std::move(name)), _color(color) {}

std::shared_ptr<Material> Material::Shared(Vec4 color) {
  // Keyed by the colour in 8-bit steps, the precision content files write it in.
  static std::map<std::tuple<int, int, int, int>, std::shared_ptr<Material>> cache;
  // Rounds to the nearest step: 0.5 becomes 128, written 80 in the name.
  auto q = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
  auto key = std::make_tuple(q(color.r), q(color.g), q(color.b), q(color.a));
  auto& slot = cache[key];
  if (!slot) {
    char name[32];
    std::snprintf(name, sizeof name, "Color #%02x%02x%02x%02x", std::get<0>(key), std::get<1>(key), std::get<2>(key),
                  std::get<3>(key));
    // The first caller's unrounded colour is stored, and later colours with the same key get this
    // object. The cache's own pointer keeps it alive.
    slot = std::make_shared<Material>(name, color);
  }
  return slot;
}

std::shared_ptr<Material> Material::Default() {
  static std::shared_ptr<Material> material = std::make_shared<Material>("Default", Vec4(1.0f));
  return material;
}

}  // namespace engine
