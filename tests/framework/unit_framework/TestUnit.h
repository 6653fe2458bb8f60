/*
 * Gives the tests a unit with a journal and a family of abilities that count their lifecycle
 * calls. Probe does the counting, and its activation callbacks also write to the unit's journal,
 * so a test can check both how often something happened and in which order across abilities. The
 * derived classes mainly supply distinct types to look up, and Mover also ties frame updates to
 * being active.
 */
#pragma once
// A small unit and abilities for the tests: each ability notes its steps in the
// unit's journal.
#include <string>
#include <vector>

#include "framework/time_management/IUpdatable.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "framework/unit_framework/Ability.h"
#include "framework/unit_framework/Unit.h"

namespace framework_tests {

using namespace Torvane::UnitFramework;
using Journal = std::vector<std::string>;

class TestUnit final : public Unit<TestUnit> {
  TORVANE_LIFETIME_CLASS(TestUnit, Unit<TestUnit>)
 public:
  Journal journal;
};

class Probe : public Ability<TestUnit> {
  TORVANE_LIFETIME_CLASS(Probe, Ability<TestUnit>)
 public:
  int constructs = 0, initializes = 0, disposes = 0, activations = 0, deactivations = 0;

 protected:
  void Construct() override { ++constructs; }
  void Initialize() override { ++initializes; }
  void Dispose() override { ++disposes; }
  void OnActivated() override {
    ++activations;
    Note("on");
  }
  void OnDeactivated() override {
    ++deactivations;
    Note("off");
  }
  // An ability whose Name() is "A" adds "A.on" or "A.off". Without a unit the entry is dropped,
  // while the counters still move.
  void Note(const char* what) {
    if (Unit()) Unit()->journal.push_back(Name() + "." + what);
  }
};

// Virtual inheritance lets a class that reaches IAbilityBase by several virtual paths hold a
// single copy of it.
class IMover : public virtual IAbilityBase {
  TORVANE_LIFETIME_INTERFACE(IMover, IAbilityBase)
};

class Mover : public Probe, public IMover, public Torvane::TimeManagement::IUpdatable {
  TORVANE_LIFETIME_CLASS(Mover, Probe, IMover, Torvane::TimeManagement::IUpdatable)
 public:
  int updates = 0;
  void OnUpdate() override { ++updates; }

 protected:
  void OnActivated() override {
    // The base call has to stay, since this override replaces the one that counts and writes the
    // journal.
    Probe::OnActivated();
    Torvane::TimeManagement::EnableUpdates(this);
  }
  void OnDeactivated() override {
    Probe::OnDeactivated();
    Torvane::TimeManagement::DisableUpdates(this);
  }
};

class FastMover final : public Mover {
  TORVANE_LIFETIME_CLASS(FastMover, Mover)
};

class Jumper final : public Probe {
  TORVANE_LIFETIME_CLASS(Jumper, Probe)
};

class Absent final : public Probe {
  TORVANE_LIFETIME_CLASS(Absent, Probe)
};

}  // namespace framework_tests
