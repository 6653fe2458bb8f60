#pragma once
namespace Torvane::LifetimeManagement {

/// A component the pool constructs once per copy, initializes each time the copy is
/// handed out and disposes each time it is taken back.
class ILifetimePoolable {
 public:
  virtual ~ILifetimePoolable() = default;
  virtual void ForceConstruct() = 0;
  virtual void Pick() = 0;
  virtual void Release() = 0;
};

}  // namespace Torvane::LifetimeManagement
