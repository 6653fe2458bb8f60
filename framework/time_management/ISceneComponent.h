#pragma once
// Identity of anything the scheduler keeps in its lists. Implementers return their
// engine object's instance id; the scheduler compares registrations by that number
// only. Derive from it virtually: one object may be updatable in several ways.
#include <cstdint>

namespace Torvane::TimeManagement {

class ISceneComponent {
 public:
  virtual ~ISceneComponent() = default;
  virtual int32_t GetInstanceID() const = 0;
};

}  // namespace Torvane::TimeManagement
