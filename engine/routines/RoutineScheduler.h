#pragma once
// Runs routines: starts them, resumes each one when its wait is over, and stops
// them on request or when their owner goes away.
//
// Order: routines are resumed in the order they were started. A routine started
// during a tick runs its first part at once and is not resumed again in that tick.
// Stopping a routine from inside itself (or its owner being switched off by it)
// is safe: the frame is freed after it suspends.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {

/// A handle that can stop a routine or ask whether it still runs. 0 is "none".
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineScheduler* scheduler, uint32_t id) : _scheduler(scheduler), _id(id) {}
  bool IsRunning() const;
  void Stop();
  uint32_t Id() const { return _id; }
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle& o) const { return _id == o._id && _scheduler == o._scheduler; }

 private:
  RoutineScheduler* _scheduler = nullptr;
  uint32_t _id = 0;
};

class RoutineScheduler {
 public:
  /// Clock the scheduler reads; set by the engine (tests may set their own).
  struct Clock {
    double scaledTime = 0.0;
    double realTime = 0.0;
    uint64_t frame = 0;
  };

  /// Called with the error of a routine that threw; the routine is dropped.
  using ErrorSink = std::function<void(std::exception_ptr, int32_t owner)>;

  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  void SetErrorSink(ErrorSink sink) { _errorSink = std::move(sink); }
  Clock& GetClock() { return _clock; }

  /// Starts `routine`, runs it to its first suspension and returns its handle.
  /// `owner` is an opaque id (an engine object id) used by StopOwnedBy; 0 for none.
  RoutineHandle Start(Routine routine, int32_t owner = 0);
  /// Resumes every routine whose frame or time wait is over (the update phase).
  void TickFrame();
  /// Resumes every routine waiting for the end of the frame.
  void TickEndOfFrame();

  bool IsRunning(uint32_t id) const;
  void Stop(uint32_t id);
  void StopOwnedBy(int32_t owner);
  void StopAll();
  size_t RunningCount() const;
  /// Number of running routines owned by `owner`.
  size_t CountOwnedBy(int32_t owner) const;

  // Used by Routine's child awaiting.
  uint32_t StartChild(Routine child, std::coroutine_handle<Routine::promise_type> parent);

 private:
  struct Entry {
    Routine::Handle handle;
    uint32_t id = 0;
    int32_t owner = 0;
    uint32_t parent = 0;  // id of the routine awaiting this one, 0 for top level
    bool stopped = false;
    bool running = false;  // inside resume() right now
  };

  void Resume(size_t index);
  void Arm(Entry& entry);
  bool Ready(const Entry& entry, bool endOfFrame) const;
  void Tick(bool endOfFrame);
  void Compact();
  Entry* Find(uint32_t id);
  const Entry* Find(uint32_t id) const;
  void MarkStopped(Entry& entry);
  void StopTree(uint32_t id);

  std::vector<Entry> _entries;
  Clock _clock;
  ErrorSink _errorSink;
  uint32_t _nextId = 1;
  int _tickDepth = 0;
  bool _needsCompact = false;
};

}  // namespace engine
