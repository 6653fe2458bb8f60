/*
 * Registers Rotator for content files and turns its object each frame about the object's own axes.
 */
#include "engine/assets/BuiltinComponents.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Scaled by frame time: 45 degrees per second turns 0.75 degrees in 1/60 s.
void Rotator::Update() { GetTransform().Rotate(_degreesPerSecond * Time::DeltaTime(), Space::Self); }

void RegisterBuiltinComponents(ComponentRegistry& registry) {
  registry.Register<Rotator>("Rotator", [](Rotator& r, const FieldReader& f) {
    Vec3 speed = r.DegreesPerSecond();
    f.Read("degreesPerSecond", speed);
    r.SetDegreesPerSecond(speed);
  });
}

}  // namespace engine
