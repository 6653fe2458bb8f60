#pragma once
// Handle of one asynchronous navigation rebuild. The builder finishes it on the main
// thread, in NavMeshBuilder::Tick, when the result is swapped in (or dropped).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class NavMeshBuildStatus : uint8_t {
  /// Waiting for the worker or for its swap frame.
  Pending,
  /// The new mesh is in place.
  Applied,
  /// A later request for the same data won; this result was never put in place.
  Superseded,
  /// The build failed; the old mesh stays. Error() says why.
  Failed,
  /// The data or the builder went away first.
  Cancelled,
};

class NavMeshBuildOperation {
 public:
  NavMeshBuildStatus Status() const { return _status; }
  bool IsDone() const { return _status != NavMeshBuildStatus::Pending; }
  bool Succeeded() const { return _status == NavMeshBuildStatus::Applied; }
  /// Builder frame at the request and at the end (see NavMeshBuilder::Tick).
  uint64_t RequestFrame() const { return _requestFrame; }
  uint64_t DoneFrame() const { return _doneFrame; }
  const std::string& Error() const { return _error; }

  /// Called once on the main thread when the operation ends (replaces an earlier
  /// callback); called at once when it has already ended.
  void SetOnCompleted(std::function<void(const NavMeshBuildOperation&)> callback);

 private:
  friend class NavMeshBuilder;
  /// Back to a fresh pending operation, for the builder's reuse.
  void Reset(uint64_t requestFrame);
  void Finish(NavMeshBuildStatus status, uint64_t frame, std::string error = {});

  NavMeshBuildStatus _status = NavMeshBuildStatus::Pending;
  uint64_t _requestFrame = 0;
  uint64_t _doneFrame = 0;
  std::string _error;
  std::function<void(const NavMeshBuildOperation&)> _onCompleted;
};

using NavMeshBuildOperationPtr = std::shared_ptr<NavMeshBuildOperation>;

}  // namespace engine
