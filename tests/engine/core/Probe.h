/*
 * Turns lifecycle hooks into strings such as "Floor.OnDestroy" and appends them to a vector that
 * the test owns and must keep alive longer than the component. Frame updates are only counted, so
 * the journal shows lifecycle order alone.
 */
#pragma once
// A component that writes each hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace testing_support {

class Probe : public engine::Component {
 public:
  explicit Probe(std::vector<std::string>* journal, std::string tag = {}) : _journal(journal), _tag(std::move(tag)) {
    ReceiveEngineUpdates(engine::EngineUpdates::Frame);
  }
  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Update() override { ++updates; }

 private:
  // With an empty tag, the object's name is looked up at each note.
  void Note(const char* hook) { _journal->push_back((_tag.empty() ? Name() : _tag) + "." + hook); }
  std::vector<std::string>* _journal;
  std::string _tag;
};

}  // namespace testing_support
