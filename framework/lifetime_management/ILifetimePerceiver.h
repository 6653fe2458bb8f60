#pragma once
namespace Torvane::LifetimeManagement {

/// Hears about every instance of T: on registration about each live one, then
/// about each initialization and disposal.
template <class T>
class ILifetimePerceiver {
 public:
  virtual ~ILifetimePerceiver() = default;
  virtual void OnInitialized(T* instance) = 0;
  virtual void OnDisposed(T* instance) = 0;
};

}  // namespace Torvane::LifetimeManagement
