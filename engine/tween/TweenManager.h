#pragma once
// Owns every tween of a run: a pool of records reused after kills, and the list of
// top-level tweens advanced once per frame. Nested tweens are advanced by their
// sequence. The most recently made manager still alive is Current(); the factory
// functions in Tweens.h use it.
//
// Advancing allocates nothing: records live in fixed blocks, the active list keeps
// its capacity and killed tweens are swept out in place after each update.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
namespace detail {
enum class TweenKind : uint8_t;
struct TweenRecord;
}  // namespace detail

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager* Current();

  /// Advances every playing top-level tween: `scaledDelta` seconds for most,
  /// `unscaledDelta` for those set to real time.
  void Update(float scaledDelta, float unscaledDelta);

  /// Kills the top-level tweens with this string id; returns how many.
  int Kill(std::string_view id, bool complete = false);
  /// Kills the top-level tweens whose target is `target`; returns how many.
  int KillTarget(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  /// Completes the top-level tweens with this id; returns how many.
  int Complete(std::string_view id, bool withCallbacks = true);

  /// Appends a handle to every playing top-level tween to `out` (caller-owned).
  void PlayingTweens(std::vector<Tween>& out) const;
  /// Whether a top-level tween with this id is active (playing or not).
  bool IsTweening(std::string_view id) const;
  /// Top-level tweens not yet killed.
  size_t ActiveCount() const;
  /// Records made so far (in use or pooled); for tests and benchmarks.
  size_t PooledCount() const { return _blocks.size() * kBlockSize; }

  Ease DefaultEase() const { return _defaultEase; }
  void SetDefaultEase(Ease ease) { _defaultEase = ease; }

  /// Internal (factories): a fresh record, listed as top-level.
  detail::TweenRecord& Acquire(detail::TweenKind kind);
  /// Internal (Sequence): takes a record out of the top-level list.
  void Adopt(detail::TweenRecord& record);
  /// Internal: marks a record killed; recycled after the current update.
  void Release(detail::TweenRecord& record);

 private:
  static constexpr size_t kBlockSize = 64;
  static constexpr size_t kShakePointsKept = 8;

  void Sweep();
  void Recycle(detail::TweenRecord& record);

  std::vector<std::unique_ptr<detail::TweenRecord[]>> _blocks;
  std::vector<detail::TweenRecord*> _free;
  std::vector<detail::TweenRecord*> _active;
  Ease _defaultEase = Easing::Default;
  int _updating = 0;
  bool _dirty = false;
  TweenManager* _previous = nullptr;
};

}  // namespace engine
