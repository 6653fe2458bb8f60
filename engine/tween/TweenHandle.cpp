/*
 * Turns each call on a handle into a read or write of the pooled record behind it. Queries and
 * changes go through Live() first, which compares the serial the handle kept with the record's
 * current one, so a stale or empty handle gets a neutral answer or does nothing. Completing and
 * killing are passed on to the playback functions, while pausing and the settings only change
 * fields that later updates read.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/TweenPlayback.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

namespace {
// Id() returns a reference, so an inactive handle needs a string that outlives the call.
const std::string kNoId;
}

TweenHandle::TweenHandle(detail::TweenRecord* record)
    : _record(record), _serial(record ? record->serial : 0) {}

// The serial alone is not enough: killing a sequence raises only its own serial, so a nested
// tween's handle still matches until the record is recycled. IsDead walks up the parents to catch
// that.
detail::TweenRecord* TweenHandle::Live() const {
  return (_record && _record->serial == _serial && !detail::IsDead(*_record)) ? _record : nullptr;
}

bool TweenHandle::IsPlaying() const {
  const detail::TweenRecord* r = Live();
  return r && !r->complete && r->playing;
}
bool TweenHandle::IsComplete() const {
  const detail::TweenRecord* r = Live();
  return r && r->complete;
}
bool TweenHandle::IsNested() const {
  const detail::TweenRecord* r = Live();
  return r && r->Nested();
}
const std::string& TweenHandle::Id() const {
  const detail::TweenRecord* r = Live();
  return r ? r->id : kNoId;
}
int32_t TweenHandle::TargetId() const {
  const detail::TweenRecord* r = Live();
  return r ? r->targetId : 0;
}
float TweenHandle::Duration(bool includeLoops) const {
  const detail::TweenRecord* r = Live();
  if (!r) return 0.0f;
  return static_cast<float>(includeLoops ? r->FullDuration() : r->duration);
}
float TweenHandle::Elapsed() const {
  const detail::TweenRecord* r = Live();
  return r ? static_cast<float>(r->total) : 0.0f;
}
int TweenHandle::CompletedLoops() const {
  const detail::TweenRecord* r = Live();
  return r ? r->completedLoops : 0;
}
int TweenHandle::Loops() const {
  const detail::TweenRecord* r = Live();
  return r ? r->loops : 0;
}

void TweenHandle::Complete(bool withCallbacks) {
  if (detail::TweenRecord* r = Live()) detail::CompleteRecord(*r, withCallbacks);
}

void TweenHandle::Kill(bool complete) {
  detail::TweenRecord* r = Live();
  if (!r || r->Nested()) return;
  if (complete) {
    detail::CompleteRecord(*r, true);
    // With auto-kill on, completing has already killed the record and run OnKill, so returning
    // here keeps that from happening twice. With auto-kill off, the record is still live and is
    // killed below.
    if (!Live()) return;
  }
  detail::KillRecord(*r, true);
}

void TweenHandle::Pause() {
  if (detail::TweenRecord* r = Live()) r->playing = false;
}
void TweenHandle::Play() {
  if (detail::TweenRecord* r = Live()) r->playing = true;
}

void TweenHandle::SetEaseImpl(Ease ease) const {
  if (detail::TweenRecord* r = Live(); r && r->kind != detail::TweenKind::Sequence) r->ease = ease;
}
void TweenHandle::SetLoopsImpl(int loops) const {
  detail::TweenRecord* r = Live();
  if (!r || r->started || r->Nested()) return;
  // Any negative count becomes -1 and 0 becomes 1, so -5 repeats forever and 0 plays once.
  r->loops = loops < 0 ? -1 : std::max(loops, 1);
}
void TweenHandle::SetDelayImpl(float seconds) const {
  if (detail::TweenRecord* r = Live(); r && !r->started && !r->Nested()) r->delay = std::max(0.0f, seconds);
}
void TweenHandle::SetIdImpl(std::string id) const {
  if (detail::TweenRecord* r = Live()) r->id = std::move(id);
}
void TweenHandle::SetAutoKillImpl(bool autoKill) const {
  if (detail::TweenRecord* r = Live()) r->autoKill = autoKill;
}
void TweenHandle::SetUpdateImpl(bool unscaledTime) const {
  if (detail::TweenRecord* r = Live()) r->unscaled = unscaledTime;
}
void TweenHandle::SetTargetImpl(const Object* target) const {
  if (detail::TweenRecord* r = Live()) {
    // Id 0 switches off the check that drops a tween once its target is destroyed.
    r->targetId = target ? target->GetInstanceID() : 0;
    r->targetKey = target;
  }
}
void TweenHandle::SetCallbackImpl(TweenCallback which, Callback callback) const {
  detail::TweenRecord* r = Live();
  if (!r) return;
  switch (which) {
    case TweenCallback::Start: r->onStart = std::move(callback); break;
    case TweenCallback::Update: r->onUpdate = std::move(callback); break;
    case TweenCallback::StepComplete: r->onStepComplete = std::move(callback); break;
    case TweenCallback::Complete: r->onComplete = std::move(callback); break;
    case TweenCallback::Kill: r->onKill = std::move(callback); break;
  }
}

}  // namespace engine
