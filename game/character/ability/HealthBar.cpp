/*
 * Keeps a health bar on screen over a fighter. Init supplies the owner, the anchor and the look;
 * while enabled, each late update projects the anchor plus an offset to the screen and copies the
 * owner's health fraction into the fill. Until Init has run, the update does nothing.
 */
#include "game/character/ability/HealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/HealthBarAbility.h"

HealthBar::HealthBar() { _teamSprites.reserve(2); }

void HealthBar::Init(HealthBarAbility* owner, engine::Transform* anchor, bool isPlayer) {
  _healthBarAbility = owner;
  _hpBarPoint = anchor;
  _isPlayer = isPlayer;
  // Entry 1 is the player's look, entry 0 everyone else's; a list too short leaves the bar's look
  // unchanged.
  const size_t look = isPlayer ? 1 : 0;
  if (_progressBar && look < _teamSprites.size()) {
    const TeamHealthSprite& sprite = _teamSprites[look];
    if (sprite.Sprite) _progressBar->SetSprite(sprite.Sprite);
    _progressBar->SetColor(sprite.Color);
  }
}

void HealthBar::OnEnable() {
  // The flag pairs each registration with one removal, even if either callback repeats.
  if (_registered) return;
  _registered = true;
  Torvane::TimeManagement::EnableLateUpdates(this);
}

void HealthBar::OnDisable() {
  if (!_registered) return;
  _registered = false;
  Torvane::TimeManagement::DisableLateUpdates(this);
}

void HealthBar::OnLateUpdate() {
  if (!_healthBarAbility || !_hpBarPoint) return;
  if (const engine::Camera* camera = engine::Camera::Main()) {
    const engine::Vec3 screen = camera->WorldToScreenPoint(_hpBarPoint->Position() + _offset);
    if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>())
      rect->SetScreenPosition(engine::Vec2(screen.x, screen.y));
  }
  // The fill is refreshed even without a main camera, when the position stays put.
  if (_progressBar)
    if (const auto* health = _healthBarAbility->Health()) _progressBar->SetFillAmount(health->NormalizedHealth());
}
