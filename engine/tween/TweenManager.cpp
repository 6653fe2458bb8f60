/*
 * Hands out pooled tween records, advances the top-level ones and takes killed ones back. Acquire
 * lists a record in _active, Adopt unlists it when a sequence takes it over, and Update moves the
 * rest by the frame's time. Killing or adopting leaves the list's length alone and sets _dirty;
 * the outermost Update then sweeps, so callbacks can kill or create tweens while the list is being
 * walked.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/TweenPlayback.h"
#include "engine/tween/TweenRecord.h"

namespace engine {
namespace {
TweenManager* g_current = nullptr;
}

using detail::TweenRecord;

// Managers form a stack through _previous: the newest becomes current, and destroying it while
// current brings back the one before.
TweenManager::TweenManager() : _previous(g_current) {
  g_current = this;
  _active.reserve(256);
  _free.reserve(256);
}

TweenManager::~TweenManager() {
  if (g_current == this) g_current = _previous;
}

TweenManager* TweenManager::Current() { return g_current; }

TweenRecord& TweenManager::Acquire(detail::TweenKind kind) {
  if (_free.empty()) {
    auto block = std::make_unique<TweenRecord[]>(kBlockSize);
    // Room for a short shake in every record (a camera shake has three or four
    // points), so that a shake in the middle of a fight allocates nothing.
    for (size_t i = 0; i < kBlockSize; ++i) block[i].shakePoints.reserve(kShakePointsKept);
    // Pushed in reverse so that pop_back hands out block[0] first.
    for (size_t i = kBlockSize; i-- > 0;) _free.push_back(&block[i]);
    _blocks.push_back(std::move(block));
  }
  TweenRecord& r = *_free.back();
  _free.pop_back();
  r.manager = this;
  r.inUse = true;
  r.kind = kind;
  r.ease = kind == detail::TweenKind::Sequence ? Ease::Linear : _defaultEase;
  _active.push_back(&r);
  return r;
}

void TweenManager::Adopt(TweenRecord& record) {
  auto it = std::find(_active.begin(), _active.end(), &record);
  if (it == _active.end()) return;
  // Left as a hole so that an update walking the list keeps its place.
  *it = nullptr;
  _dirty = true;
}

// The record stays listed, marked killed, until Sweep, so it is not reused while playback code
// further up the call stack still holds a reference to it.
void TweenManager::Release(TweenRecord&) { _dirty = true; }

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  ++_updating;
  // Tweens made during this update wait for the next one.
  const size_t count = _active.size();
  for (size_t i = 0; i < count; ++i) {
    // Read by index, since a callback may append to _active and move its storage.
    TweenRecord* r = _active[i];
    if (!r || r->killed || r->complete || !r->playing) continue;
    if (r->targetId != 0 && !Object::IsAlive(r->targetId)) {
      detail::KillRecord(*r, false);  // its target is gone: drop it without touching anything
      continue;
    }
    const double dt = r->unscaled ? unscaledDelta : scaledDelta;
    detail::GotoTotal(*r, r->total + dt, true);
  }
  --_updating;
  // A callback may call Update again; only the outermost call sweeps, as compacting would shift
  // slots under the outer walk.
  if (_updating == 0 && _dirty) Sweep();
}

void TweenManager::Sweep() {
  _dirty = false;
  size_t kept = 0;
  for (size_t i = 0; i < _active.size(); ++i) {
    TweenRecord* r = _active[i];
    if (!r) continue;
    if (r->killed) {
      Recycle(*r);
      continue;
    }
    // Survivors slide down in order: [A, hole, killed, B] becomes [A, B].
    _active[kept++] = r;
  }
  _active.resize(kept);
}

void TweenManager::Recycle(TweenRecord& r) {
  for (auto& item : r.items)
    if (item.tween) Recycle(*item.tween);
  // The serial must outlive the reset below. A top-level record already went up in KillRecord, say
  // from 1 to 2, and reaches 3 here; a nested one goes from 1 to 2 only here, which keeps its old
  // handles stale once its parent link is cleared.
  const uint32_t serial = r.serial + 1;
  // Keep the buffers' capacity for the next use.
  std::string id = std::move(r.id);
  std::vector<detail::SequenceItem> items = std::move(r.items);
  std::vector<Vec3> shake = std::move(r.shakePoints);
  id.clear();
  items.clear();
  shake.clear();
  r = TweenRecord();
  r.serial = serial;
  r.id = std::move(id);
  r.items = std::move(items);
  r.shakePoints = std::move(shake);
  _free.push_back(&r);
}

int TweenManager::Kill(std::string_view id, bool complete) {
  int killed = 0;
  for (size_t i = 0; i < _active.size(); ++i) {
    TweenRecord* r = _active[i];
    if (!r || r->killed || r->id != id) continue;
    // Callbacks run here may add tweens; the loop rereads the size, so new ones with this id are
    // killed too.
    TweenHandle(r).Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  const int32_t targetId = target->GetInstanceID();
  int killed = 0;
  for (size_t i = 0; i < _active.size(); ++i) {
    TweenRecord* r = _active[i];
    if (!r || r->killed || r->targetId != targetId) continue;
    TweenHandle(r).Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  for (size_t i = 0; i < _active.size(); ++i) {
    TweenRecord* r = _active[i];
    if (!r || r->killed) continue;
    TweenHandle(r).Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenManager::Complete(std::string_view id, bool withCallbacks) {
  int completed = 0;
  for (size_t i = 0; i < _active.size(); ++i) {
    TweenRecord* r = _active[i];
    if (!r || r->killed || r->complete || r->id != id) continue;
    TweenHandle(r).Complete(withCallbacks);
    ++completed;
  }
  return completed;
}

void TweenManager::PlayingTweens(std::vector<Tween>& out) const {
  for (TweenRecord* r : _active)
    if (r && !r->killed && !r->complete && r->playing) out.push_back(Tween(r));
}

bool TweenManager::IsTweening(std::string_view id) const {
  for (TweenRecord* r : _active)
    if (r && !r->killed && r->id == id) return true;
  return false;
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (TweenRecord* r : _active)
    if (r && !r->killed) ++n;
  return n;
}

}  // namespace engine
