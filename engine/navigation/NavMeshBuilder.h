#pragma once
// Builds navigation data from sources, synchronously or on a worker thread.
//
// An asynchronous rebuild copies its sources and returns at once; the worker builds a
// new mesh while queries keep answering from the old one. The new mesh is swapped in
// on the main thread by Tick(), which the main loop calls once per frame:
//  - normal runs swap at the first Tick after the worker has finished;
//  - deterministic (headless, seeded) runs swap at exactly the frame
//    request frame + deterministicSwapDelayFrames, waiting for the worker if it is
//    late, so that a replay sees every swap on the same frame.
// Rebuilds may be started without waiting for earlier ones; for each data the latest
// request wins (an older result is dropped once a newer one is in place).
// All calls are main-thread calls. Requests reuse the records and operation
// handles of finished ones, so that asking for a rebuild allocates nothing once a
// few have been made (an operation is reused once nobody else holds it).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBounds.h"
#include "engine/navigation/NavMeshBuildOperation.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

struct NavMeshBuilderOptions {
  bool deterministic = false;
  /// Frames between an asynchronous request and its swap in deterministic runs. Five
  /// frames (a tenth of a second at 50 fps) covers a full arena build with room to spare.
  uint32_t deterministicSwapDelayFrames = 5;
};

class NavMeshBuilder {
 public:
  explicit NavMeshBuilder(NavMeshBuilderOptions options = {});
  ~NavMeshBuilder();
  NavMeshBuilder(const NavMeshBuilder&) = delete;
  NavMeshBuilder& operator=(const NavMeshBuilder&) = delete;

  /// Builds now and puts the result in place. On failure returns false, fills `error`
  /// if given, and leaves the old mesh. Throws std::invalid_argument on unusable input.
  bool UpdateNavMeshData(NavMeshData& data, const NavMeshBuildSettings& settings,
                         std::span<const NavMeshBuildSource> sources, const NavMeshBounds& bounds,
                         std::string* error = nullptr);

  /// Starts a rebuild on the worker thread (sources are copied). Throws
  /// std::invalid_argument on unusable input, before anything starts.
  NavMeshBuildOperationPtr UpdateNavMeshDataAsync(NavMeshData& data, const NavMeshBuildSettings& settings,
                                                  std::span<const NavMeshBuildSource> sources,
                                                  const NavMeshBounds& bounds);

  /// Once per frame on the main thread, with a frame number that never goes down.
  void Tick(uint64_t frameIndex);

  /// Waits for every pending rebuild and swaps them all in now, whatever the mode
  /// (level unload, shut-down, tools).
  void CompletePending();
  /// Waits until the worker has finished every request made so far, swapping nothing.
  void WaitForWorker();

  int PendingCount() const { return static_cast<int>(_pending.size()); }
  /// Asynchronous rebuilds asked for since the builder was made. Unlike the pending count
  /// it never goes down, so a frame that both swaps one rebuild in and asks for the next
  /// still shows that it asked.
  uint64_t AsyncRequestCount() const { return _asyncRequests; }
  uint64_t Frame() const { return _frame; }
  const NavMeshBuilderOptions& Options() const { return _options; }

 private:
  struct Job;
  struct Worker;

  bool IsFinished(const Job& job) const;
  void WaitFinished(const Job& job) const;
  void Apply(Job& job);
  std::shared_ptr<Job> TakeJob();
  NavMeshBuildOperationPtr TakeOperation();
  void Recycle(std::shared_ptr<Job> job);

  NavMeshBuilderOptions _options;
  std::unique_ptr<Worker> _worker;
  std::vector<std::shared_ptr<Job>> _pending;  // in request order (a few at most)
  std::vector<std::shared_ptr<Job>> _spareJobs;
  std::vector<NavMeshBuildOperationPtr> _spareOperations;  // finished; reused once only we hold them
  uint64_t _frame = 0;
  uint64_t _asyncRequests = 0;
};

}  // namespace engine
