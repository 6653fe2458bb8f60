#pragma once
// A handle to a sequence: a timeline of tweens, pauses and callbacks played as one
// tween. Build it before it starts (the frame it is made in); items added to a
// sequence that has already started are refused with a warning.
//
//   Sequence s = Tweens::Sequence();
//   s.Append(Tweens::LocalMove(t, far, 1.0f)).AppendInterval(0.5f)
//    .AppendCallback([] { ... }).Append(Tweens::LocalMove(t, near, 1.0f)).SetLoops(-1);
#include <type_traits>
#include <utility>

#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence final : public TweenOptions<Sequence> {
 public:
  using TweenOptions<Sequence>::TweenOptions;

  /// Adds `tween` at the end of the timeline. The tween then belongs to this sequence.
  Sequence& Append(const TweenHandle& tween);
  /// Adds `tween` at the same start as the last appended, inserted or joined one.
  Sequence& Join(const TweenHandle& tween);
  /// Adds `tween` at `seconds` from the sequence's start.
  Sequence& Insert(float seconds, const TweenHandle& tween);
  /// Adds `tween` at the start, moving everything already there later.
  Sequence& Prepend(const TweenHandle& tween);
  /// A pause of `seconds` at the end of the timeline.
  Sequence& AppendInterval(float seconds);
  /// A pause of `seconds` before everything already there.
  Sequence& PrependInterval(float seconds);
  /// A callback at the end of the timeline (so far).
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float seconds, Callback callback);

  template <class F, class = std::enable_if_t<!std::is_convertible_v<F, Callback>>>
  Sequence& AppendCallback(F&& f) { return AppendCallback(Wrap(std::forward<F>(f))); }
  template <class F, class = std::enable_if_t<!std::is_convertible_v<F, Callback>>>
  Sequence& InsertCallback(float seconds, F&& f) { return InsertCallback(seconds, Wrap(std::forward<F>(f))); }

 private:
  bool CanAdd(const char* what) const;
  void Add(double start, const TweenHandle& tween);
};

}  // namespace engine
