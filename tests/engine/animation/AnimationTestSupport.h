#pragma once
// A headless world with the animation system, an animator on a fresh object, and
// a recorder of the clip events it fires. Most tests advance the system directly
// with deltas exact in binary (0.125 s) so that clip times compare exactly.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "tests/support/TestWorld.h"

namespace animation_tests {

inline engine::AnimatorControllerPtr ControllerFromText(const std::string& text, const std::string& name = "test.json") {
  return engine::ParseAnimatorController(nlohmann::json::parse(text), name);
}

struct Fired {
  std::string function;
  float stateTime;
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest()
      : system(world.GetEngine(), world.Assets()),
        object(world.Spawn("Fighter")),
        animator(object.AddComponent<engine::Animator>()) {}

  /// Records every event named in `functions` with the clip time it fired at.
  void Record(std::initializer_list<const char*> functions) {
    for (const char* f : functions) {
      std::string name = f;
      animator.AddEventHandler(name, engine::Animator::EventHandler::FromLambda(this, name, [this, name] {
                                 fired.push_back(Fired{name, animator.StateTime()});
                               }));
    }
  }
  std::vector<std::string> FiredNames() const {
    std::vector<std::string> names;
    for (const Fired& f : fired) names.push_back(f.function);
    return names;
  }
  void Advance(double seconds, float step = 0.125f) {
    for (double t = 0.0; t + 1e-9 < seconds; t += step) system.Update(step, step);
  }

  testing_support::TestWorld world;
  engine::AnimationSystem system;
  engine::GameObject& object;
  engine::Animator& animator;
  std::vector<Fired> fired;
};

}  // namespace animation_tests
