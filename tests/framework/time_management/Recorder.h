#pragma once
// Small scheduler clients for the tests: components that note their calls in a
// shared journal and may run an extra action from inside their callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/time_management/IFixedUpdatable.h"
#include "framework/time_management/ILateUpdatable.h"
#include "framework/time_management/IUpdatable.h"

namespace framework_tests {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component,
                 public Torvane::TimeManagement::IUpdatable,
                 public Torvane::TimeManagement::ILateUpdatable,
                 public Torvane::TimeManagement::IFixedUpdatable {
 public:
  Recorder(Journal* journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}

  std::function<void()> onCall;

  void OnUpdate() override { Note(""); }
  void OnLateUpdate() override { Note(".late"); }
  void OnFixedUpdate() override { Note(".fixed"); }
  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }

 private:
  void Note(const char* suffix) {
    _journal->push_back(_tag + suffix);
    if (onCall) onCall();
  }
  Journal* _journal;
  std::string _tag;
};

}  // namespace framework_tests
