#pragma once
// What an Image shows: a picture file from the content folder, or a shape drawn
// in code (a rounded box or a circle), so widgets look finished without art.
#include <memory>
#include <string>

namespace engine {

enum class SpriteShape { RoundedRect, Circle, Texture };

class Sprite {
 public:
  Sprite(std::string name, SpriteShape shape, float cornerRadius = 12.0f, std::string file = {});

  const std::string& Name() const { return _name; }
  SpriteShape Shape() const { return _shape; }
  /// Canvas units; for RoundedRect.
  float CornerRadius() const { return _cornerRadius; }
  /// Absolute path of the picture (PNG), for Texture sprites.
  const std::string& File() const { return _file; }

  /// A picture sprite, one per path.
  static std::shared_ptr<const Sprite> FromFile(const std::string& path);
  static std::shared_ptr<const Sprite> Rounded(float cornerRadius);
  static std::shared_ptr<const Sprite> Circle();

 private:
  std::string _name;
  SpriteShape _shape;
  float _cornerRadius;
  std::string _file;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
