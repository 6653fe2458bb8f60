/*
 * Joins folder, preview name and ".png" into a path and loads the sprite anew on each call.
 */
#include "game/ui/windows/skins/SkinIconFolder.h"

#include <filesystem>

namespace Kelvash::UI::Skin {

engine::SpritePtr SkinIconFolder::Icon(std::string_view previewImage) const {
  if (_folder.empty() || previewImage.empty()) return nullptr;
  std::filesystem::path file = std::filesystem::path(_folder) / (std::string(previewImage) + ".png");
  // With an error code, a failing file check counts as a missing picture instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  return engine::Sprite::FromFile(file.string());
}

}  // namespace Kelvash::UI::Skin
