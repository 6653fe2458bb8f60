#pragma once
// The screen-space bar that follows one fighter: placed every late frame at the
// camera's projection of the fighter's anchor point plus an offset, filled with
// the fighter's health fraction, coloured for the player or for the others.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"
#include "framework/time_management/ILateUpdatable.h"
#include "game/character/ability/DamageHealthComponents.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class HealthBarAbility;

/// One look of the bar: its sprite and tint. Entry 0 is for other fighters, 1 for the player.
struct TeamHealthSprite {
  engine::SpritePtr Sprite;
  engine::Vec4 Color{1.0f};
};

class HealthBar final : public engine::Component, public Torvane::TimeManagement::ILateUpdatable {
 public:
  HealthBar();

  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }

  /// Binds the bar to its owner and anchor and picks the player's or the others' look.
  void Init(HealthBarAbility* owner, engine::Transform* anchor, bool isPlayer);

  engine::Image* ProgressBar() const { return _progressBar; }
  void SetProgressBar(engine::Image* image) { _progressBar = image; }
  /// World units added to the anchor's position.
  engine::Vec3 Offset() const { return _offset; }
  void SetOffset(engine::Vec3 v) { _offset = v; }
  std::vector<TeamHealthSprite>& TeamSprites() { return _teamSprites; }
  HealthBarAbility* Owner() const { return _healthBarAbility; }
  bool IsPlayerLook() const { return _isPlayer; }

  /// Follows the anchor and shows the health fraction (after every frame update).
  void OnLateUpdate() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void Kelvash::Character::RegisterDamageHealthComponents(engine::ComponentRegistry& registry);

  engine::Image* _progressBar = nullptr;
  engine::Vec3 _offset{0.0f, 0.6f, 0.0f};
  std::vector<TeamHealthSprite> _teamSprites;
  HealthBarAbility* _healthBarAbility = nullptr;
  engine::Transform* _hpBarPoint = nullptr;
  bool _isPlayer = false;
  bool _registered = false;
};
