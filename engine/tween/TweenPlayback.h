#pragma once
// Internal: moving a tween record along its timeline. Time only runs forward; a
// loop that ends restarts from the start values captured when the tween first
// started.
#include "engine/tween/TweenRecord.h"

namespace engine::detail {

/// True once the record or any sequence holding it has been killed.
bool IsDead(const TweenRecord& r);
/// Advances `r` to `total` seconds after its start (delay included), firing its
/// callbacks when `callbacks`. False if the record died on the way.
bool GotoTotal(TweenRecord& r, double total, bool callbacks);
/// Sends a top-level record to its end (see TweenHandle::Complete).
void CompleteRecord(TweenRecord& r, bool callbacks);
/// Marks a top-level record killed and hands it back to its manager.
void KillRecord(TweenRecord& r, bool fireOnKill);
/// Runs a callback; an exception is logged and play goes on.
void Fire(const Delegate<void()>& callback);

/// Reads the start values of a tweener (its target's current state).
void CaptureStart(TweenRecord& r);
/// Writes a tweener's value at linear progress `u` (0..1); nothing if its target is gone.
void ApplyValue(TweenRecord& r, float u);

}  // namespace engine::detail
