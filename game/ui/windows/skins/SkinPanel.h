#pragma once
// One entry of the skins window's lists: the skin's icon, the worn mark, and a
// click that reports the entry to whoever filled it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Kelvash::UI::Skin {

class SkinPanel final : public engine::Component {
 public:
  using OnButtonClick = engine::Delegate<void(SkinPanel*)>;

  engine::Image* SkinIcon = nullptr;
  engine::GameObject* UseIcon = nullptr;

  const std::string& SkinId() const { return _skinId; }

  /// Shows `icon` (hidden when null), the worn mark when `isUse`, and makes a click call `action` (if set).
  void Setting(engine::SpritePtr icon, bool isUse, std::string skinId, OnButtonClick action);
  void ChangeUse(bool isUse);
  void SetActive(bool active);

  engine::Button* GetButton() const { return _button; }

 protected:
  void Awake() override;

 private:
  void OnClicked();

  std::string _skinId;
  engine::Button* _button = nullptr;
  OnButtonClick _action;
  bool _hasAction = false;
};

}  // namespace Kelvash::UI::Skin
