/*
 * Creates records of a class chosen at run time, tests class compatibility and makes type names
 * readable.
 */
#include "game/core/EventType.h"

#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>

std::unique_ptr<EventRecord> EventType::Create() const {
  if (!_create) throw std::invalid_argument("Event class " + _name + " has no argument-less constructor");
  return _create();
}

bool EventType::IsAssignableFrom(const EventType& other) const {
  if (other == *this) return true;
  return _catchesPointer(other._throwPointer);
}

std::string EventType::Demangle(const char* name) {
  int status = 0;
  char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = (status == 0 && text) ? text : name;
  // The demangler allocates its result with malloc; on failure text is null, which free accepts.
  std::free(text);
  return result;
}
