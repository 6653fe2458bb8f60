#include "game/character/ItemBob.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"

namespace Kelvash::Items {

ItemBob::ItemBob() { ReceiveEngineUpdates(engine::EngineUpdates::Frame); }

void ItemBob::OnEnable() {
  // Pooled items are placed before they are switched on: bob around the new place.
  _rest = GetTransform().LocalPosition();
  _phase = 0.0f;
}

void ItemBob::Update() {
  const float dt = engine::Time::DeltaTime();
  engine::Transform& t = GetTransform();
  t.SetLocalRotation(engine::Rotation::Euler(0.0f, DegreesPerSecond * dt, 0.0f) * t.LocalRotation());
  if (Period <= 0.0f) return;
  _phase = std::fmod(_phase + dt / Period, 1.0f);
  t.SetLocalPosition(_rest + engine::Vec3(0.0f, Amplitude * std::sin(_phase * 6.2831853f), 0.0f));
}

}  // namespace Kelvash::Items
