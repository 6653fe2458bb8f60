#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

bool RoutineHandle::IsRunning() const { return _scheduler && _id != 0 && _scheduler->IsRunning(_id); }
void RoutineHandle::Stop() {
  if (_scheduler && _id != 0) _scheduler->Stop(_id);
}

RoutineScheduler::RoutineScheduler() { _entries.reserve(64); }

RoutineScheduler::~RoutineScheduler() {
  // By index, and each handle taken out before its frame goes: a frame's locals may
  // start routines while they are destroyed.
  ++_tickDepth;  // nothing compacts the table while it is emptied
  for (size_t i = 0; i < _entries.size(); ++i)
    if (Routine::Handle h = std::exchange(_entries[i].handle, {})) h.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, int32_t owner) {
  if (!routine.Valid()) return {};
  Entry entry;
  entry.handle = routine.Release();
  entry.handle.promise().scheduler = this;
  entry.id = _nextId++;
  if (_nextId == 0) _nextId = 1;
  entry.owner = owner;
  uint32_t id = entry.id;
  _entries.push_back(entry);
  Resume(_entries.size() - 1);
  return RoutineHandle(this, id);
}

uint32_t RoutineScheduler::StartChild(Routine child, std::coroutine_handle<Routine::promise_type> parent) {
  if (!child.Valid()) return 0;
  uint32_t parentId = 0;
  int32_t owner = 0;
  for (const Entry& e : _entries)
    if (e.handle == parent) {
      parentId = e.id;
      owner = e.owner;
      break;
    }
  Entry entry;
  entry.handle = child.Release();
  entry.handle.promise().scheduler = this;
  entry.id = _nextId++;
  entry.owner = owner;
  entry.parent = parentId;
  uint32_t id = entry.id;
  _entries.push_back(entry);
  // The child's first part runs now; it must not wake the parent, which is still
  // inside its own suspension, so it is flagged as an inline start.
  size_t index = _entries.size() - 1;
  _entries[index].parent = 0;
  Resume(index);
  Entry* started = Find(id);
  if (!started || started->stopped) return 0;
  started->parent = parentId;
  return id;
}

void RoutineScheduler::Arm(Entry& entry) {
  RoutineWait& w = entry.handle.promise().wait;
  w.frameSet = _clock.frame;
  if (w.kind == RoutineWait::Kind::ScaledSeconds) w.resumeAt = _clock.scaledTime + w.seconds;
  if (w.kind == RoutineWait::Kind::RealSeconds) w.resumeAt = _clock.realTime + w.seconds;
}

void RoutineScheduler::Resume(size_t index) {
  ++_tickDepth;
  _entries[index].running = true;
  Routine::Handle h = _entries[index].handle;
  h.resume();
  // The vector may have grown (and moved) while the routine ran, but the entry
  // keeps its index: the table is compacted only once no resume is under way.
  Entry* e = &_entries[index];
  e->running = false;
  if (e->stopped) {
    Routine::Handle dead = std::exchange(e->handle, {});
    if (dead) dead.destroy();  // may start or stop routines: `e` is not used after this
  } else if (h.done()) {
    std::exception_ptr error = h.promise().error;
    int32_t owner = e->owner;
    uint32_t parent = e->parent;
    e->handle = {};
    e->stopped = true;
    _needsCompact = true;
    h.destroy();  // may start or stop routines: `e` is not used after this
    if (error && _errorSink) _errorSink(error, owner);
    // A finished child wakes its parent at once.
    if (parent != 0) {
      for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].id == parent && !_entries[i].stopped && !_entries[i].running) {
          Resume(i);
          break;
        }
    }
  } else {
    Arm(*e);
  }
  --_tickDepth;
  if (_tickDepth == 0 && _needsCompact) Compact();
}

bool RoutineScheduler::Ready(const Entry& entry, bool endOfFrame) const {
  const RoutineWait& w = entry.handle.promise().wait;
  bool laterFrame = _clock.frame > w.frameSet;
  // Frame deltas summed in floating point land a hair short of round numbers;
  // a microsecond of slack keeps "0.1 s = 5 frames of 0.02 s" exact.
  constexpr double kSlack = 1e-6;
  switch (w.kind) {
    case RoutineWait::Kind::EndOfFrame: return endOfFrame;
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame: return !endOfFrame && laterFrame;
    case RoutineWait::Kind::ScaledSeconds: return !endOfFrame && laterFrame && _clock.scaledTime + kSlack >= w.resumeAt;
    case RoutineWait::Kind::RealSeconds: return !endOfFrame && laterFrame && _clock.realTime + kSlack >= w.resumeAt;
    case RoutineWait::Kind::Until: return !endOfFrame && laterFrame && (!w.until || w.until());
    case RoutineWait::Kind::Child: return !IsRunning(w.child);
  }
  return false;
}

void RoutineScheduler::Tick(bool endOfFrame) {
  ++_tickDepth;
  // Only routines present when the tick began are looked at; those started during
  // the tick have already run their first part.
  const size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = _entries[i];
    if (e.stopped || e.running || !e.handle) continue;
    bool ready = false;
    try {
      ready = Ready(e, endOfFrame);
    } catch (...) {
      if (_errorSink) _errorSink(std::current_exception(), e.owner);
      MarkStopped(_entries[i]);
      continue;
    }
    if (ready) Resume(i);
  }
  --_tickDepth;
  if (_tickDepth == 0 && _needsCompact) Compact();
}

void RoutineScheduler::TickFrame() { Tick(false); }
void RoutineScheduler::TickEndOfFrame() { Tick(true); }

void RoutineScheduler::Compact() {
  std::erase_if(_entries, [](const Entry& e) { return e.stopped && !e.running; });
  _needsCompact = false;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint32_t id) {
  for (Entry& e : _entries)
    if (e.id == id) return &e;
  return nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::Find(uint32_t id) const {
  for (const Entry& e : _entries)
    if (e.id == id) return &e;
  return nullptr;
}

bool RoutineScheduler::IsRunning(uint32_t id) const {
  const Entry* e = Find(id);
  return e && !e->stopped;
}

void RoutineScheduler::MarkStopped(Entry& entry) {
  if (entry.stopped) return;
  entry.stopped = true;
  _needsCompact = true;
  if (!entry.running && entry.handle) {
    // Destroying a frame runs its locals' destructors, which may start routines (the
    // entry table grows and moves) or stop others: `entry` is not touched afterwards.
    Routine::Handle dead = std::exchange(entry.handle, {});
    dead.destroy();
  }
}

void RoutineScheduler::StopTree(uint32_t id) {
  Entry* e = Find(id);
  if (!e || e->stopped) return;
  MarkStopped(*e);
  // Children of a stopped routine go with it.
  for (size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].parent == id && !_entries[i].stopped) StopTree(_entries[i].id);
}

void RoutineScheduler::Stop(uint32_t id) {
  // Held like a tick: a routine started by a destroyed frame must not compact the
  // table under the walk.
  ++_tickDepth;
  StopTree(id);
  --_tickDepth;
  if (_tickDepth == 0 && _needsCompact) Compact();
}

void RoutineScheduler::StopOwnedBy(int32_t owner) {
  if (owner == 0) return;
  // By index and held like a tick: stopping one routine may start another, which
  // moves the table but must not compact it under the walk.
  ++_tickDepth;
  for (size_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].owner == owner) MarkStopped(_entries[i]);
  --_tickDepth;
  if (_tickDepth == 0 && _needsCompact) Compact();
}

void RoutineScheduler::StopAll() {
  // As above; routines started while stopping are stopped too.
  ++_tickDepth;
  for (size_t i = 0; i < _entries.size(); ++i) MarkStopped(_entries[i]);
  --_tickDepth;
  if (_tickDepth == 0) Compact();
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

size_t RoutineScheduler::CountOwnedBy(int32_t owner) const {
  return static_cast<size_t>(
      std::count_if(_entries.begin(), _entries.end(), [owner](const Entry& e) { return !e.stopped && e.owner == owner; }));
}

}  // namespace engine
