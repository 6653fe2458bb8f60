/*
 * Counts and records lifetime steps so that tests can check how often and in what order they ran.
 * Thing raises one public counter for each hook, while the listening classes append a plus or
 * minus followed by the object's name to a journal. Listener writes to a journal handed to it and
 * AutoWatcher to its own, so an expected sequence is compared as a plain list of strings.
 */
#pragma once
// Managed test types: an interface, a class implementing it with a subclass, a
// second implementer, a component that perceives the interface on its own, and a
// perceiver that notes what it hears.
#include <string>
#include <vector>

#include "framework/lifetime_management/Lifetime.h"
#include "framework/lifetime_management/LifetimeComponent.h"

namespace framework_tests {

using namespace Torvane::LifetimeManagement;
using Journal = std::vector<std::string>;

inline std::string NameOf(const ILifetime* instance) {
  // A cross-cast, since ILifetime itself offers no name here. A null pointer, or an instance that
  // is no engine object, gives "?".
  auto* object = dynamic_cast<const engine::Object*>(instance);
  return object ? object->Name() : std::string("?");
}

class IThing : public virtual ILifetime {
  TORVANE_LIFETIME_INTERFACE(IThing)
};

class Thing : public LifetimeComponent, public virtual IThing {
  TORVANE_LIFETIME_CLASS(Thing, LifetimeComponent, IThing)
 public:
  int constructs = 0, initializes = 0, disposes = 0, destroys = 0;
  bool throwOnInitialize = false;

 protected:
  void Construct() override { ++constructs; }
  void Initialize() override {
    // Counted before the throw, so a failed attempt shows in the counter too.
    ++initializes;
    if (throwOnInitialize) throw std::runtime_error("Initialize failed on " + Name());
  }
  void Dispose() override { ++disposes; }
  void Destroy() override { ++destroys; }
};

class BigThing : public Thing {
  TORVANE_LIFETIME_CLASS(BigThing, Thing)
};

class OtherThing : public LifetimeComponent, public virtual IThing {
  TORVANE_LIFETIME_CLASS(OtherThing, LifetimeComponent, IThing)
};

template <class T>
class Listener : public ILifetimePerceiver<T>, public ILifetimeObserver<T> {
 public:
  // The journal is borrowed, so it must outlive the listener.
  Listener(Journal* journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
  void OnInitialized(T* instance) override { _journal->push_back(_tag + "+" + NameOf(instance)); }
  void OnDisposed(T* instance) override { _journal->push_back(_tag + "-" + NameOf(instance)); }

 private:
  Journal* _journal;
  std::string _tag;
};

class AutoWatcher : public LifetimeComponent, public ILifetimePerceiver<IThing> {
  TORVANE_LIFETIME_CLASS(AutoWatcher, LifetimeComponent, ILifetimePerceiver<IThing>)
 public:
  Journal heard;
  void OnInitialized(IThing* thing) override { heard.push_back("+" + NameOf(thing)); }
  void OnDisposed(IThing* thing) override { heard.push_back("-" + NameOf(thing)); }
};

}  // namespace framework_tests
