/*
 * Fills, places and animates one pooled damage number. Awake records the untouched colour and
 * scale once, and each Init puts them back before starting a new hop, because the copy may have
 * been used before. Disabling the object stops its tweens, so a copy waiting in the pool is not
 * moved by its last show.
 */
#include "game/character/ability/DamageNumbers.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/lifetime_management/LifetimePool.h"
#include "game/shell/RandUtils.h"

using Kelvash::Utils::RandUtils;

namespace {
// Hop of the number, in canvas units (the canvas scales them to the screen).
constexpr float kJumpHeight = 100.0f;
constexpr float kSideMin = 75.0f;
constexpr float kSideMax = 200.0f;
constexpr float kRiseMin = -50.0f;
constexpr float kRiseMax = 100.0f;
constexpr float kEndScale = 2.0f;
constexpr float kScaleDuration = 2.0f;
}  // namespace

// The fraction decides the rounding, and a tie goes up only from an odd floor: 3.5 has floor 3 and
// becomes 4, while 2.5 has floor 2 and stays.
std::string DamageNumbers::FormatDamage(float damage) {
  const double v = damage;
  double r = std::floor(v);
  const double frac = v - r;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return std::to_string(static_cast<long long>(r));
}

void DamageNumbers::Awake() {
  if (!_text) _text = GetGameObject().GetComponentInChildren<engine::Text>();
  if (_text) _normalColor = _text->Color();
  _baseScale = GetTransform().LocalScale();
}

void DamageNumbers::Init(float damage, engine::Vec3 position) {
  engine::Transform& t = GetTransform();
  t.SetLocalScale(_baseScale);
  if (_text) {
    // The colour is judged on the unrounded damage, so 4.3 shows "4" in the crit colour while
    // exactly 4 keeps the normal one.
    _text->SetColor(damage > kCritThreshold ? _critColor : _normalColor);
    _text->SetText(FormatDamage(damage));
  }
  Torvane::LifetimeManagement::LifetimePool::RestoreInstance(&GetGameObject(), kLifetime);

  _targetPos = position;
  if (const engine::Camera* camera = engine::Camera::Main()) {
    const engine::Vec3 screen = camera->WorldToScreenPoint(position);
    if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>())
      rect->SetScreenPosition(engine::Vec2(screen.x, screen.y));
  }

  const bool left = RandUtils::RangeBoolValue();
  // The side is drawn first and the distance after it, so the number lands at least 75 units left
  // or right of its start.
  const float dx = left ? RandUtils::Range(-kSideMax, -kSideMin) : RandUtils::Range(kSideMin, kSideMax);
  const float dy = RandUtils::Range(kRiseMin, kRiseMax);
  // Read after the screen placement above, since the jump target is relative to it.
  const engine::Vec3 from = t.LocalPosition();
  engine::Tweens::LocalJump(t, from + engine::Vec3(dx, dy, 0.0f), kJumpHeight, 1, kLifetime);
  // The growth is timed for 2 s but the widget lives 1 s, so it is cut off part way.
  engine::Tweens::Scale(t, kEndScale, kScaleDuration);
}

void DamageNumbers::OnDisable() { engine::Tweens::Kill(&GetTransform()); }
