#pragma once
// A handle to one tweener (a move, scale, jump, shake, colour or value tween) or to
// any tween in general. Made by the functions in engine/tween/Tweens.h.
//
//   Tweens::LocalMove(t, {0, 2, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([] { ... });
#include "engine/tween/TweenHandle.h"

namespace engine {

class Tween final : public TweenOptions<Tween> {
 public:
  using TweenOptions<Tween>::TweenOptions;
};

}  // namespace engine
