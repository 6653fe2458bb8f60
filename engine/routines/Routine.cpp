/*
 * Passes ownership of coroutine frames along and records what a suspended routine waits for.
 * Awaiting a Routine gives its frame to the parent's scheduler as a child; the Wait helpers build
 * awaiters whose record moves into the promise on suspension, where the scheduler reads it.
 */
#include "engine/routines/Routine.h"

#include "engine/routines/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  RoutineScheduler* scheduler = parent.promise().scheduler;
  if (!scheduler) return false;
  // Runs the child's first part inside this call, so the parent's wait is written only once the
  // child is known to be still going.
  uint32_t child = scheduler->StartChild(std::move(*this), parent);
  if (child == 0) return false;  // finished at once: carry on without suspending
  RoutineWait& wait = parent.promise().wait;
  // Clears leftovers of the previous wait, such as an Until predicate.
  wait = RoutineWait{};
  wait.kind = RoutineWait::Kind::Child;
  wait.child = child;
  return true;
}

namespace Wait {
static WaitAwaiter Make(RoutineWait::Kind kind, double seconds = 0.0) {
  WaitAwaiter a;
  a.wait.kind = kind;
  a.wait.seconds = seconds;
  return a;
}
WaitAwaiter Seconds(float seconds) { return Make(RoutineWait::Kind::ScaledSeconds, seconds); }
WaitAwaiter SecondsRealtime(float seconds) { return Make(RoutineWait::Kind::RealSeconds, seconds); }
WaitAwaiter NextFrame() { return Make(RoutineWait::Kind::NextFrame); }
WaitAwaiter EndOfFrame() { return Make(RoutineWait::Kind::EndOfFrame); }
WaitAwaiter Until(std::function<bool()> predicate) {
  WaitAwaiter a = Make(RoutineWait::Kind::Until);
  a.wait.until = std::move(predicate);
  return a;
}
}  // namespace Wait

}  // namespace engine
