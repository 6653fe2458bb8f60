#pragma once
// A headless world with a tween system, and exact-step helpers: most tests drive
// the manager with deltas that are exact in binary (0.25 s, 0.125 s) so that
// "at 1.5 s" means exactly that.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace tween_tests {

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : tweens(world.GetEngine()) {}

  /// Advances the manager alone (no engine frame) by `seconds` in steps of `step`.
  void Advance(double seconds, float step = 0.25f) {
    for (double t = 0.0; t + 1e-9 < seconds; t += step) tweens.Manager().Update(step, step);
  }
  engine::Transform& NewTransform(engine::Vec3 at = engine::Vec3(0.0f)) {
    engine::Transform& t = world.Spawn("Tweened").GetTransform();
    t.SetLocalPosition(at);
    return t;
  }

  testing_support::TestWorld world;
  engine::TweenSystem tweens;
};

inline void ExpectVecNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace tween_tests
