#pragma once
namespace Torvane::LifetimeManagement {

/// Hears about the instances of T it follows one by one (Lifetime::AddObserver).
template <class T>
class ILifetimeObserver {
 public:
  virtual ~ILifetimeObserver() = default;
  virtual void OnInitialized(T* instance) = 0;
  virtual void OnDisposed(T* instance) = 0;
};

}  // namespace Torvane::LifetimeManagement
