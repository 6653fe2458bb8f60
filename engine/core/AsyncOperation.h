#pragma once
// The progress of an asynchronous engine operation (a scene load or unload, a
// navigation rebuild, ...). Routines wait for it with Wait::Until(op->IsDone()).
#include <memory>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation {
 public:
  bool IsDone() const { return _done; }
  float Progress() const { return _progress; }
  /// False when the operation ended without doing its work (for example an unknown scene).
  bool Succeeded() const { return _succeeded; }

  void SetProgress(float p) { _progress = p; }
  /// Marks the operation done and raises Completed once.
  void Complete(bool succeeded = true) {
    if (_done) return;
    _done = true;
    _succeeded = succeeded;
    _progress = 1.0f;
    Completed.Invoke(*this);
  }

  Event<AsyncOperation&> Completed;

 private:
  bool _done = false;
  bool _succeeded = false;
  float _progress = 0.0f;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
