#include "engine/tween/TweenPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::detail {
namespace {

// More loop ends than this in one advance are skipped over (a tiny loop duration
// against a long frame); the tween still lands where the clock says.
constexpr int kMaxLoopsPerAdvance = 1000;

struct Depth {
  explicit Depth(TweenRecord& r) : record(r) { ++record.depth; }
  ~Depth() { --record.depth; }
  TweenRecord& record;
};

bool GotoLoop(TweenRecord& r, double loopTime, bool callbacks);

/// Puts a record and everything inside it back to its start values for a new loop.
void Rewind(TweenRecord& r) {
  if (r.kind == TweenKind::Sequence) {
    // Latest first, so that where several items drive the same value the earliest
    // one's start value is what remains.
    for (size_t i = r.items.size(); i-- > 0;) {
      TweenRecord* child = r.items[i].tween;
      if (!child || !child->started) continue;
      Rewind(*child);
      child->complete = false;
      child->completedLoops = 0;
      child->total = 0.0;
    }
    r.loopPosition = -1.0;
  } else if (r.started) {
    ApplyValue(r, 0.0f);
  }
}

bool GotoSequence(TweenRecord& s, double loopTime, bool callbacks) {
  const double previous = s.loopPosition;
  for (size_t i = 0; i < s.items.size(); ++i) {
    SequenceItem& item = s.items[i];
    if (!item.tween) {
      if (item.start > previous && item.start <= loopTime && callbacks) {
        Fire(item.callback);
        if (IsDead(s)) return false;
      }
      continue;
    }
    TweenRecord& child = *item.tween;
    if (loopTime < item.start || child.complete) continue;
    const double local = std::min(loopTime - item.start, child.FullDuration());
    if (!GotoTotal(child, local, callbacks)) return false;
  }
  s.loopPosition = loopTime;
  return true;
}

bool GotoLoop(TweenRecord& r, double loopTime, bool callbacks) {
  if (r.kind == TweenKind::Sequence) return GotoSequence(r, loopTime, callbacks);
  const double u = r.duration > 0.0 ? loopTime / r.duration : 1.0;
  ApplyValue(r, static_cast<float>(std::clamp(u, 0.0, 1.0)));
  return true;
}

bool Finish(TweenRecord& r, bool callbacks) {
  r.complete = true;
  if (callbacks) {
    Fire(r.onStepComplete);
    if (IsDead(r)) return false;
    Fire(r.onComplete);
    if (IsDead(r)) return false;
  }
  if (!r.Nested() && r.autoKill) {
    KillRecord(r, true);
    return false;
  }
  return true;
}

}  // namespace

bool IsDead(const TweenRecord& r) {
  for (const TweenRecord* p = &r; p; p = p->parent)
    if (p->killed) return true;
  return false;
}

void Fire(const Delegate<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (...) {
    Log::CurrentException();
  }
}

bool GotoTotal(TweenRecord& r, double total, bool callbacks) {
  if (IsDead(r)) return false;
  if (r.complete) return true;
  Depth depth(r);
  r.total = total;
  if (total < r.delay) return true;
  if (!r.started) {
    r.started = true;
    r.loopPosition = -1.0;
    CaptureStart(r);
    if (callbacks) {
      Fire(r.onStart);
      if (IsDead(r)) return false;
    }
  }
  const double t = total - r.delay;
  if (r.duration <= 0.0) {
    // Nothing to play over time: one pass straight to the end, loops or not.
    if (!GotoLoop(r, 0.0, callbacks)) return false;
    if (callbacks) {
      Fire(r.onUpdate);
      if (IsDead(r)) return false;
    }
    return Finish(r, callbacks);
  }

  int64_t targetLoop = static_cast<int64_t>(std::floor(t / r.duration));
  double loopTime = t - static_cast<double>(targetLoop) * r.duration;
  bool finished = false;
  if (r.loops >= 0 && targetLoop >= r.loops) {
    targetLoop = r.loops - 1;
    loopTime = r.duration;
    finished = true;
  }
  int passes = 0;
  while (r.completedLoops < targetLoop) {
    if (!GotoLoop(r, r.duration, callbacks)) return false;
    ++r.completedLoops;
    if (callbacks) {
      Fire(r.onStepComplete);
      if (IsDead(r)) return false;
    }
    Rewind(r);
    if (++passes >= kMaxLoopsPerAdvance) r.completedLoops = static_cast<int>(targetLoop);
  }
  if (!GotoLoop(r, loopTime, callbacks)) return false;
  if (callbacks) {
    Fire(r.onUpdate);
    if (IsDead(r)) return false;
  }
  if (!finished) return true;
  r.completedLoops = r.loops;
  return Finish(r, callbacks);
}

void CompleteRecord(TweenRecord& r, bool callbacks) {
  if (IsDead(r) || r.complete || r.Nested()) return;
  if (r.depth > 0) {
    Log::Warning("A tween cannot be completed from its own callback; it plays on");
    return;
  }
  // An endless tween has no end; it goes to the end of the loop it is in.
  if (r.loops < 0) r.loops = r.completedLoops + 1;
  GotoTotal(r, r.FullDuration(), callbacks);
}

void KillRecord(TweenRecord& r, bool fireOnKill) {
  if (r.killed || r.Nested()) return;
  r.killed = true;
  ++r.serial;  // every handle to it reads as inactive from here on
  if (fireOnKill) Fire(r.onKill);
  r.manager->Release(r);
}

}  // namespace engine::detail
