#pragma once
// Making tweens. Each function starts a tween on the current TweenManager (the
// TweenSystem's) that plays from the next frame; durations are seconds of scaled
// game time unless the tween is SetUpdate(true). Transform tweens target their
// Transform: they can be killed with Tweens::Kill(&transform) and are dropped,
// untouched, when it is destroyed. Getter/setter tweens have no target unless
// given one with SetTarget.
//
// Tweeners ease with Easing::Default (OutQuad) unless SetEase says otherwise.
#include <string_view>
#include <type_traits>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

namespace Tweens {

/// A delegate from a delegate or from any callable (wrapped once; this allocates).
template <class Signature, class F>
Delegate<Signature> AsDelegate(F&& f) {
  if constexpr (std::is_convertible_v<F, Delegate<Signature>>) {
    return Delegate<Signature>(std::forward<F>(f));
  } else {
    return Delegate<Signature>::FromLambda(nullptr, {}, std::forward<F>(f));
  }
}

/// An empty sequence to fill with Append, Insert, Join, intervals and callbacks.
Sequence NewSequence();

/// Moves the local position to `end`; `snapping` rounds every coordinate.
Tween LocalMove(Transform& transform, Vec3 end, float duration, bool snapping = false);
/// Moves the world position to `end`.
Tween Move(Transform& transform, Vec3 end, float duration, bool snapping = false);
/// Scales the local scale to `end`.
Tween Scale(Transform& transform, Vec3 end, float duration);
Tween Scale(Transform& transform, float end, float duration);

/// `jumps` hops that end on `end` (local position), each rising `height` above the
/// straight line. The hops are parabolas in time, so a single jump peaks at
/// half the duration; the ease shapes only the travel along the line.
Tween LocalJump(Transform& transform, Vec3 end, float height, int jumps, float duration, bool snapping = false);
/// The same in world space.
Tween Jump(Transform& transform, Vec3 end, float height, int jumps, float duration, bool snapping = false);
/// The same over any position (a widget on screen): getter and setter of a Vec3.
Tween JumpTo(Delegate<Vec3()> getter, Delegate<void(Vec3)> setter, Vec3 end, float height, int jumps,
             float duration, bool snapping = false);

/// Shakes the local position around where it was when the shake started, and ends
/// there. `strength`: largest offset in units; `vibrato`: direction changes per
/// second; `randomness`: 0..180 degrees of spread between one direction and the
/// reverse of the last; `fadeOut`: offsets shrink to nothing by the end. The
/// directions are drawn from engine::Random when the shake is made. No ease.
Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

/// A float from the getter's value at the start to `end`, written through `setter`.
Tween To(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration);
/// A Vec3 from the getter's value at the start to `end`.
Tween To(Delegate<Vec3()> getter, Delegate<void(Vec3)> setter, Vec3 end, float duration);
/// A colour (r, g, b, a in 0..1) from the getter's value at the start to `end`.
Tween Color(Delegate<Vec4()> getter, Delegate<void(Vec4)> setter, Vec4 end, float duration);
/// A float from `from` to `to`, handed to `onValue` on every update.
Tween Value(float from, float to, float duration, Delegate<void(float)> onValue);
/// A whole number from `from` to `to`; each value handed on is truncated towards zero.
Tween Value(int from, int to, float duration, Delegate<void(int)> onValue);

// The same with plain callables (lambdas) for getters, setters and callbacks.
template <class G, class S>
  requires std::is_same_v<std::decay_t<std::invoke_result_t<G&>>, float>
Tween To(G&& getter, S&& setter, float end, float duration) {
  return To(AsDelegate<float()>(std::forward<G>(getter)), AsDelegate<void(float)>(std::forward<S>(setter)), end,
            duration);
}
template <class G, class S>
  requires std::is_same_v<std::decay_t<std::invoke_result_t<G&>>, Vec3>
Tween To(G&& getter, S&& setter, Vec3 end, float duration) {
  return To(AsDelegate<Vec3()>(std::forward<G>(getter)), AsDelegate<void(Vec3)>(std::forward<S>(setter)), end,
            duration);
}
template <class G, class S>
  requires std::is_same_v<std::decay_t<std::invoke_result_t<G&>>, Vec4>
Tween Color(G&& getter, S&& setter, Vec4 end, float duration) {
  return Color(AsDelegate<Vec4()>(std::forward<G>(getter)), AsDelegate<void(Vec4)>(std::forward<S>(setter)), end,
               duration);
}
template <class G, class S>
  requires std::is_same_v<std::decay_t<std::invoke_result_t<G&>>, Vec3>
Tween JumpTo(G&& getter, S&& setter, Vec3 end, float height, int jumps, float duration, bool snapping = false) {
  return JumpTo(AsDelegate<Vec3()>(std::forward<G>(getter)), AsDelegate<void(Vec3)>(std::forward<S>(setter)), end,
                height, jumps, duration, snapping);
}
template <class F>
  requires(!std::is_convertible_v<F, Delegate<void(float)>>)
Tween Value(float from, float to, float duration, F&& onValue) {
  return Value(from, to, duration, AsDelegate<void(float)>(std::forward<F>(onValue)));
}
template <class F>
  requires(!std::is_convertible_v<F, Delegate<void(int)>>)
Tween Value(int from, int to, float duration, F&& onValue) {
  return Value(from, to, duration, AsDelegate<void(int)>(std::forward<F>(onValue)));
}

/// Kills the top-level tweens with this string id; returns how many.
int Kill(std::string_view id, bool complete = false);
/// Kills the top-level tweens whose target is `target`; returns how many.
int Kill(const Object* target, bool complete = false);
/// Appends every playing top-level tween to `out`.
void PlayingTweens(std::vector<Tween>& out);

}  // namespace Tweens
}  // namespace engine
