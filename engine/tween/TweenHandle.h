#pragma once
// What Tween and Sequence handles share: a weak hold on a pooled tween. A handle
// whose tween was killed (and perhaps reused) reads as inactive and ignores every
// call, so keeping a stale handle is harmless.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
namespace detail {
struct TweenRecord;
}

enum class TweenCallback : uint8_t { Start, Update, StepComplete, Complete, Kill };

class TweenHandle {
 public:
  using Callback = Delegate<void()>;

  TweenHandle() = default;
  explicit TweenHandle(detail::TweenRecord* record);

  /// Not yet killed.
  bool IsActive() const { return Live() != nullptr; }
  explicit operator bool() const { return IsActive(); }
  /// Active, started or waiting out its delay, not paused and not complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  /// Owned by a sequence (advanced by it, not by the manager).
  bool IsNested() const;
  /// The string id, empty when none was set.
  const std::string& Id() const;
  int32_t TargetId() const;
  /// Seconds of one loop, or of all loops and the delay (endless: a huge number).
  float Duration(bool includeLoops = false) const;
  /// Seconds played since the start, delay included.
  float Elapsed() const;
  int CompletedLoops() const;
  int Loops() const;

  /// Sends it to its end (an endless tween to the end of its current loop), firing
  /// its callbacks only when asked; then it is killed if auto-kill is on.
  void Complete(bool withCallbacks = true);
  /// Stops it for good (after completing it when `complete`); its OnKill runs.
  void Kill(bool complete = false);
  void Pause();
  void Play();

  friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
    return a._record == b._record && a._serial == b._serial;
  }

 protected:
  detail::TweenRecord* Live() const;
  void SetEaseImpl(Ease ease) const;
  void SetLoopsImpl(int loops) const;
  void SetDelayImpl(float seconds) const;
  void SetIdImpl(std::string id) const;
  void SetAutoKillImpl(bool autoKill) const;
  void SetUpdateImpl(bool unscaledTime) const;
  void SetTargetImpl(const Object* target) const;
  void SetCallbackImpl(TweenCallback which, Callback callback) const;

  detail::TweenRecord* _record = nullptr;
  uint32_t _serial = 0;

  friend class Sequence;
  friend class TweenManager;
};

/// Chainable settings, returning the handle's own type.
template <class Self>
class TweenOptions : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  Self& SetEase(Ease ease) { SetEaseImpl(ease); return Me(); }
  /// Number of plays; -1 repeats forever. Each loop restarts from the start values.
  /// Inside a sequence an endless tween plays once.
  Self& SetLoops(int loops) { SetLoopsImpl(loops); return Me(); }
  /// Seconds before the first loop starts.
  Self& SetDelay(float seconds) { SetDelayImpl(seconds); return Me(); }
  Self& SetId(std::string id) { SetIdImpl(std::move(id)); return Me(); }
  /// On by default: a completed tween is killed. Off: it stays until killed.
  Self& SetAutoKill(bool autoKill) { SetAutoKillImpl(autoKill); return Me(); }
  /// True: advances with real (unscaled) time, ignoring the time scale.
  Self& SetUpdate(bool unscaledTime) { SetUpdateImpl(unscaledTime); return Me(); }
  /// Ties the tween to an object: it can be killed by target and is dropped,
  /// untouched, once the object is destroyed.
  Self& SetTarget(const Object* target) { SetTargetImpl(target); return Me(); }

  Self& OnStart(Callback cb) { SetCallbackImpl(TweenCallback::Start, std::move(cb)); return Me(); }
  Self& OnUpdate(Callback cb) { SetCallbackImpl(TweenCallback::Update, std::move(cb)); return Me(); }
  Self& OnStepComplete(Callback cb) { SetCallbackImpl(TweenCallback::StepComplete, std::move(cb)); return Me(); }
  Self& OnComplete(Callback cb) { SetCallbackImpl(TweenCallback::Complete, std::move(cb)); return Me(); }
  Self& OnKill(Callback cb) { SetCallbackImpl(TweenCallback::Kill, std::move(cb)); return Me(); }

  // Any callable, wrapped once into a delegate (this allocates; do it at set-up).
  template <class F, class = std::enable_if_t<!std::is_convertible_v<F, Callback>>>
  Self& OnStart(F&& f) { return OnStart(Wrap(std::forward<F>(f))); }
  template <class F, class = std::enable_if_t<!std::is_convertible_v<F, Callback>>>
  Self& OnUpdate(F&& f) { return OnUpdate(Wrap(std::forward<F>(f))); }
  template <class F, class = std::enable_if_t<!std::is_convertible_v<F, Callback>>>
  Self& OnStepComplete(F&& f) { return OnStepComplete(Wrap(std::forward<F>(f))); }
  template <class F, class = std::enable_if_t<!std::is_convertible_v<F, Callback>>>
  Self& OnComplete(F&& f) { return OnComplete(Wrap(std::forward<F>(f))); }
  template <class F, class = std::enable_if_t<!std::is_convertible_v<F, Callback>>>
  Self& OnKill(F&& f) { return OnKill(Wrap(std::forward<F>(f))); }

 protected:
  template <class F>
  static Callback Wrap(F&& f) { return Callback::FromLambda(nullptr, {}, std::forward<F>(f)); }

 private:
  Self& Me() { return static_cast<Self&>(*this); }
};

}  // namespace engine
