#include "engine/navigation/NavMeshBuildOperation.h"

namespace engine {

void NavMeshBuildOperation::SetOnCompleted(std::function<void(const NavMeshBuildOperation&)> callback) {
  if (IsDone()) {
    if (callback) callback(*this);
    return;
  }
  _onCompleted = std::move(callback);
}

void NavMeshBuildOperation::Reset(uint64_t requestFrame) {
  _status = NavMeshBuildStatus::Pending;
  _requestFrame = requestFrame;
  _doneFrame = 0;
  _error.clear();
  _onCompleted = nullptr;
}

void NavMeshBuildOperation::Finish(NavMeshBuildStatus status, uint64_t frame, std::string error) {
  if (IsDone()) return;
  _status = status;
  _doneFrame = frame;
  _error = std::move(error);
  // Moved out first so that a callback may set a new one or drop the last handle.
  auto callback = std::move(_onCompleted);
  _onCompleted = nullptr;
  if (callback) callback(*this);
}

}  // namespace engine
