/*
 * Builds a sequence's timeline by placing tweens, gaps and callbacks at start times in seconds.
 * The public methods first ask CanAdd, then work on the live record; those that place a tween go
 * through Add, which checks and claims it. Two values steer placement: duration, the end where
 * appended things go, and lastInsert, the start of the latest tween, which Join reuses. Building
 * has to be finished before the sequence starts.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

using detail::SequenceItem;
using detail::TweenRecord;

// A dead sequence is refused silently, a started one with a warning. Callers dereference Live()
// unchecked after a true result.
bool Sequence::CanAdd(const char* what) const {
  const TweenRecord* s = Live();
  if (!s) return false;
  if (s->started) {
    Log::Warning(std::string("A sequence that has started cannot take more (") + what + "); ignored");
    return false;
  }
  return true;
}

void Sequence::Add(double start, const TweenHandle& tween) {
  TweenRecord* s = Live();
  TweenRecord* child = tween.Live();
  // A dead tween or the sequence itself is dropped without a warning.
  if (!child || child == s) return;
  if (child->Nested() || child->started || child->manager != s->manager) {
    Log::Warning("Only a fresh tween that belongs to no sequence can be added to a sequence; ignored");
    return;
  }
  s->manager->Adopt(*child);
  child->parent = s;
  if (child->loops < 0) child->loops = 1;  // an endless loop would never let the sequence go on
  SequenceItem item;
  item.tween = child;
  item.start = start;
  s->items.push_back(std::move(item));
  s->lastInsert = start;
  // Taking the maximum keeps a short joined tween from shrinking the sequence: 0.5 s joined at 0
  // leaves a duration of 2 s. The loop count must be finite by now.
  s->duration = std::max(s->duration, start + child->FullDuration());
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (CanAdd("Append")) Add(Live()->duration, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (CanAdd("Join")) Add(Live()->lastInsert, tween);
  return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandle& tween) {
  if (CanAdd("Insert")) Add(std::max(0.0f, seconds), tween);
  return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
  if (!CanAdd("Prepend")) return *this;
  TweenRecord* s = Live();
  const TweenRecord* child = tween.Live();
  if (!child || child->Nested() || child->started) return Append(tween);  // Add warns
  // Add cuts an endless tween to one loop only later, so its single pass is worked out here: delay
  // 0.5 and duration 2 shift the rest by 2.5.
  const double shift = child->loops < 0 ? child->delay + child->duration : child->FullDuration();
  for (SequenceItem& item : s->items) item.start += shift;
  s->duration += shift;
  Add(0.0, tween);
  // Keep timeline order: the prepended tween plays first.
  std::rotate(s->items.begin(), s->items.end() - 1, s->items.end());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // A gap has no item of its own; it only moves the point where the next append lands.
  if (CanAdd("AppendInterval")) Live()->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (!CanAdd("PrependInterval")) return *this;
  TweenRecord* s = Live();
  const double shift = std::max(0.0f, seconds);
  for (SequenceItem& item : s->items) item.start += shift;
  // lastInsert moves along with the items, so a later Join still lines up with the same tween.
  s->lastInsert += shift;
  s->duration += shift;
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  if (CanAdd("AppendCallback")) {
    TweenRecord* s = Live();
    SequenceItem item;
    // Neither duration nor lastInsert changes: the next Append starts at this same moment, and
    // Join still refers to the last tween.
    item.start = s->duration;
    item.callback = std::move(callback);
    s->items.push_back(std::move(item));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, Callback callback) {
  if (CanAdd("InsertCallback")) {
    TweenRecord* s = Live();
    SequenceItem item;
    item.start = std::max(0.0f, seconds);
    item.callback = std::move(callback);
    // A callback past the end lengthens the sequence: at 5 s in a 3 s sequence, duration becomes
    // 5.
    s->duration = std::max(s->duration, item.start);
    s->items.push_back(std::move(item));
  }
  return *this;
}

}  // namespace engine
