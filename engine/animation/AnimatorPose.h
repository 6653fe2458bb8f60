#pragma once
// The procedural pose an Animator produced this frame: one value per channel of
// its controller (for example arm and body angles in degrees), sampled from the
// current state's curves and blended with the previous state during a cross-fade.
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

class AnimatorPose {
 public:
  /// The value of a channel by name; 0 for channels the controller does not have.
  float Channel(std::string_view name) const {
    const int i = _controller ? _controller->FindChannel(name) : -1;
    return i < 0 ? 0.0f : _values[static_cast<size_t>(i)];
  }
  float Value(size_t index) const { return index < _values.size() ? _values[index] : 0.0f; }
  const std::vector<float>& Values() const { return _values; }
  const AnimatorController* Controller() const { return _controller; }

 private:
  friend class Animator;
  const AnimatorController* _controller = nullptr;
  std::vector<float> _values;
};

}  // namespace engine
