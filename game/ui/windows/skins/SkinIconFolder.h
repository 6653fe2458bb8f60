#pragma once
// Where the skins' preview pictures live: a catalogue entry's PreviewImage
// "skins/BodyCamo" is the picture <folder>/skins/BodyCamo.png.
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace Kelvash::UI::Skin {

class SkinIconFolder {
 public:
  /// `folder` is an absolute path (the content loader resolves it); empty shows no pictures.
  void SetFolder(std::string folder) { _folder = std::move(folder); }
  const std::string& Folder() const { return _folder; }

  /// The picture, or null when the name is empty or no such file exists.
  engine::SpritePtr Icon(std::string_view previewImage) const;

 private:
  std::string _folder;
};

}  // namespace Kelvash::UI::Skin
