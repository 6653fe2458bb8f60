/*
 * Keeps one message and an on/off switch behind a single mutex, which every function here takes.
 */
#include "engine/core/FatalError.h"

#include <mutex>

namespace engine::FatalErrors {

namespace {
struct State {
  std::mutex mutex;
  bool collecting = false;
  std::optional<std::string> first;
};
State& Get() {
  static State state;
  return state;
}
}  // namespace

// Switching off leaves an already recorded message in place; Clear() drops it.
void SetCollecting(bool on) {
  std::lock_guard lock(Get().mutex);
  Get().collecting = on;
}

bool Collecting() {
  std::lock_guard lock(Get().mutex);
  return Get().collecting;
}

bool Record(const std::string& message) {
  std::lock_guard lock(Get().mutex);
  if (!Get().collecting) return false;
  // Recording "a" then "b" returns true twice, yet First() still gives "a".
  if (!Get().first) Get().first = message;
  return true;
}

std::optional<std::string> First() {
  std::lock_guard lock(Get().mutex);
  return Get().first;
}

void Clear() {
  std::lock_guard lock(Get().mutex);
  Get().first.reset();
}

}  // namespace engine::FatalErrors
