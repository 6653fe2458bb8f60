#pragma once
// Registers the text names of the record classes that answer to them (IEventAlias)
// on the bus of the scope it installs into. C++ cannot enumerate a program's
// classes, so such classes are listed here with Add<T>(); the game lists none,
// so in the game this registers nothing.
#include <functional>
#include <memory>
#include <vector>

#include "game/core/EventManager.h"
#include "game/core/EventType.h"
#include "game/core/IEventAlias.h"

namespace Kelvash::Core {
class ServiceScope;
}

namespace app {

class GameEventsInstaller {
 public:
  /// T is a record class with an argument-less constructor that implements IEventAlias.
  template <class T>
  GameEventsInstaller& Add() {
    _classes.push_back({EventType::Of<T>(), [] { return std::unique_ptr<IEventAlias>(std::make_unique<T>()); }});
    return *this;
  }
  size_t ClassCount() const { return _classes.size(); }

  /// For each listed class: a fresh instance's Aliases() registered for it on the scope's bus.
  void Install(Kelvash::Core::ServiceScope& scope) const;

 private:
  struct AliasClass {
    EventType type;
    std::function<std::unique_ptr<IEventAlias>()> make;
  };
  std::vector<AliasClass> _classes;
};

}  // namespace app
