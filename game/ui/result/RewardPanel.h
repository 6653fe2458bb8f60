#pragma once
// The reward counter of the final result window: an icon and a number.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RewardPanel final : public engine::Component {
 public:
  engine::Image* Icon = nullptr;
  engine::Text* CountText = nullptr;

  void UpdateCount(const std::string& count);
  void SetActive(bool isActive);
};
