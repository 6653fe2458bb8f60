/*
 * Fills a reusable list entry: each Setting call replaces the id, icon, mark and click action of
 * the previous one.
 */
#include "game/ui/windows/skins/SkinPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Kelvash::UI::Skin {

void SkinPanel::Awake() { _button = GetComponent<engine::Button>(); }

void SkinPanel::Setting(engine::SpritePtr icon, bool isUse, std::string skinId, OnButtonClick action) {
  _skinId = std::move(skinId);
  if (SkinIcon) {
    // The icon is tested before the move below empties it.
    SkinIcon->GetGameObject().SetActive(icon != nullptr);
    SkinIcon->SetSprite(std::move(icon));
  }
  ChangeUse(isUse);
  // Setting may come before Awake has found the button.
  if (!_button) _button = GetComponent<engine::Button>();
  if (!_button) return;
  // Without this a refilled entry would report one click several times.
  _button->OnClick().RemoveAllListeners();
  _action = std::move(action);
  _hasAction = static_cast<bool>(_action);
  if (_hasAction) _button->OnClick().AddListener<&SkinPanel::OnClicked>(this);
}

void SkinPanel::ChangeUse(bool isUse) {
  if (UseIcon) UseIcon->SetActive(isUse);
}

void SkinPanel::SetActive(bool active) { GetGameObject().SetActive(active); }

void SkinPanel::OnClicked() {
  if (_hasAction) _action(this);
}

}  // namespace Kelvash::UI::Skin
