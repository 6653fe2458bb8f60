/*
 * Supplies the bus tests with records that differ in inheritance and construction, and handlers
 * that differ in signature and result. Listeners given the same journal leave one trace in call
 * order.
 */
#pragma once
// Small records and a listener that writes down what it heard, for the bus tests.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/EventManager.h"

namespace bus_test {

struct Ping : EventRecord {
  Ping() = default;
  explicit Ping(int value) : Value(value) {}
  int Value = 0;
};
struct Pong : EventRecord {};
struct BasePing : EventRecord {};
struct DerivedPing : BasePing {};
// Has no default constructor, so the bus cannot make one itself.
struct NeedsValue : EventRecord {
  explicit NeedsValue(int v) : Value(v) {}
  int Value;
};

/// Appends "<name>:<what>" to a shared journal.
struct Listener {
  Listener(std::string name, std::vector<std::string>& journal) : Name(std::move(name)), Journal(&journal) {}

  void OnPing(const Ping& p) { Journal->push_back(Name + ":" + std::to_string(p.Value)); }
  void OnAny() { Journal->push_back(Name); }
  // The entry is written before false asks the bus to stop.
  bool OnPingStop(const Ping&) {
    Journal->push_back(Name + ":stop");
    return false;
  }
  bool OnPingGoOn(const Ping&) {
    Journal->push_back(Name + ":go");
    return true;
  }
  // Writes first, so a test can see that the handler ran.
  void OnPingThrow(const Ping&) {
    Journal->push_back(Name + ":throw");
    throw std::runtime_error("listener " + Name + " failed");
  }
  void OnBase(const BasePing&) { Journal->push_back(Name + ":base"); }

  std::string Name;
  // Not owned; it must outlive the listener.
  std::vector<std::string>* Journal;
};

}  // namespace bus_test
