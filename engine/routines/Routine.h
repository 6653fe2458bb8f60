#pragma once
// Resumable routines as C++20 coroutines.
//
//   Routine Blink(Renderer& r) {
//     for (int i = 0; i < 3; ++i) { r.Hide(); co_await Wait::Seconds(0.2f); r.Show(); }
//   }
//
// A routine does nothing until a RoutineScheduler starts it; it then runs up to its
// first co_await at once, and the scheduler resumes it when its wait is over.
// Awaiting another Routine runs it as a child and resumes the parent when it ends.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routines/RoutineFramePool.h"

namespace engine {

class RoutineScheduler;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind : uint8_t { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until, Child };
  Kind kind = Kind::None;
  double seconds = 0.0;         // for the two time waits: the duration asked for
  double resumeAt = 0.0;        // filled in by the scheduler when the wait starts
  uint64_t frameSet = 0;        // frame in which the wait began
  std::function<bool()> until;  // for Until
  uint32_t child = 0;           // routine id for Child
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    RoutineScheduler* scheduler = nullptr;

    // Frames come from RoutineFramePool, not the heap: routines that run per
    // dash or per hit allocate nothing once the run has made as many before.
    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineFramePool::Free(frame, size); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(_handle); }
  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(_handle, {}); }

  // Awaiting a routine inside another one runs it as a child.
  bool await_ready() const noexcept { return !_handle; }
  bool await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  Handle _handle;
};

/// The awaitable returned by the Wait helpers.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

namespace Wait {
/// Resumes in the first frame whose scaled time has advanced by `seconds` (never in the same frame).
WaitAwaiter Seconds(float seconds);
/// Same with unscaled real time: runs on while the time scale is 0.
WaitAwaiter SecondsRealtime(float seconds);
/// Resumes in the next frame's update phase.
WaitAwaiter NextFrame();
/// Resumes after this frame has been drawn.
WaitAwaiter EndOfFrame();
/// Checks `predicate` once per frame from the next frame on; resumes when it holds.
WaitAwaiter Until(std::function<bool()> predicate);
}  // namespace Wait

}  // namespace engine
