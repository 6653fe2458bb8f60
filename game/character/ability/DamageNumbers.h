#pragma once
// A floating number shown where a fighter took a hit: the damage rounded to the
// nearest whole number (halves to even), in the crit colour above 4, hopping
// sideways in one arc while it grows, gone after 1 s (back to the object pool it
// came from, so that hits do not build and destroy widgets).
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "game/character/ability/DamageHealthComponents.h"

namespace engine {
class Text;
}

class DamageNumbers final : public engine::Component {
 public:
  /// Damage above this shows in the crit colour.
  static constexpr float kCritThreshold = 4.0f;
  /// Seconds until the widget is destroyed (and the hop lasts).
  static constexpr float kLifetime = 1.0f;

  /// Shows `damage` for the world point `position` and starts the hop.
  void Init(float damage, engine::Vec3 position);

  /// "5" for 4.6, "2" for 2.5, "4" for 3.5: nearest integer, halves to the even neighbour.
  static std::string FormatDamage(float damage);

  engine::Text* Label() const { return _text; }
  void SetLabel(engine::Text* text) { _text = text; }
  engine::Vec4 CritColor() const { return _critColor; }
  void SetCritColor(engine::Vec4 c) { _critColor = c; }
  engine::Vec3 TargetPos() const { return _targetPos; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  friend void Kelvash::Character::RegisterDamageHealthComponents(engine::ComponentRegistry& registry);

  engine::Text* _text = nullptr;
  // The look a fresh copy has, put back on every show (pool copies come back used).
  engine::Vec4 _normalColor{1.0f};
  engine::Vec3 _baseScale{1.0f};
  engine::Vec4 _critColor{1.0f, 0.25f, 0.1f, 1.0f};
  engine::Vec3 _targetPos{0.0f};
};
