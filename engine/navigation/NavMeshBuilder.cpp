#include "engine/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/navigation/NavMeshDataState.h"
#include "engine/navigation/RecastBuild.h"

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#endif

namespace engine {

namespace {

// Called on the worker thread; the build's helper threads, which it starts,
// inherit both settings. Waking the worker used to cost the main thread its core
// for a time slice: a request of 0.2 ms of work took 3-5 ms of wall time, with one
// involuntary switch and none voluntary. SCHED_BATCH takes away the woken thread's
// right to preempt; a higher nice value lets the frame win the core under load.
void YieldToTheFrame() {
#ifdef __linux__
  sched_param param{};
  param.sched_priority = 0;
  (void)sched_setscheduler(0, SCHED_BATCH, &param);  // 0: the calling thread
  (void)setpriority(PRIO_PROCESS, 0, 5);               // per thread on Linux
#endif
}

}  // namespace

using navigation_detail::BuiltNavMesh;
using navigation_detail::NavMeshDataState;

struct NavMeshBuilder::Job {
  std::weak_ptr<NavMeshDataState> target;
  uint64_t request = 0;
  uint64_t dueFrame = 0;
  NavMeshBuildSettings settings;
  std::vector<NavMeshBuildSource> sources;
  NavMeshBounds bounds;
  NavMeshBuildOperationPtr operation;
  // Written by the worker before `finished`; read by the main thread after it (under the mutex).
  bool finished = false;
  bool skipped = false;
  std::unique_ptr<BuiltNavMesh> result;
  std::string error;
};

struct NavMeshBuilder::Worker {
  mutable std::mutex mutex;
  std::condition_variable wake;
  mutable std::condition_variable done;
  std::vector<std::shared_ptr<Job>> queue;  // a few at most: taken from the front
  bool stop = false;
  // Deterministic runs must build every request, so a skip never depends on timing.
  bool skipStale = true;
  std::thread thread;

  void Run() {
    YieldToTheFrame();
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stop || !queue.empty(); });
        if (stop) return;
        job = std::move(queue.front());
        queue.erase(queue.begin());
      }
      Build(*job);
      {
        std::lock_guard lock(mutex);
        job->finished = true;
      }
      done.notify_all();
    }
  }

  void Build(Job& job) {
    {
      auto state = job.target.lock();
      if (!state || (skipStale && state->latestRequest.load(std::memory_order_acquire) > job.request)) {
        job.skipped = true;
        job.sources.clear();
        return;
      }
    }
    try {
      job.result = navigation_detail::BuildNavMesh(job.settings, job.sources, job.bounds, job.error);
    } catch (const std::exception& e) {
      job.result.reset();
      job.error = std::string("navigation build failed: ") + e.what();
    }
    // The copied sources may hold the last reference to a mesh; let it go off the
    // main thread. The room stays for the record's next request.
    job.sources.clear();
  }
};

namespace {

void PutInPlace(NavMeshDataState& state, std::unique_ptr<BuiltNavMesh> mesh, const NavMeshBuildSettings& settings,
                const NavMeshBounds& bounds, uint64_t request) {
  state.current = std::move(mesh);
  state.bounds = bounds;
  state.agentTypeId = settings.agentTypeId;
  state.appliedRequest = request;
  ++state.version;
}

uint64_t NextRequest(NavMeshDataState& state) {
  uint64_t request = state.latestRequest.load(std::memory_order_relaxed) + 1;
  state.latestRequest.store(request, std::memory_order_release);
  return request;
}

}  // namespace

NavMeshBuilder::NavMeshBuilder(NavMeshBuilderOptions options)
    : _options(options), _worker(std::make_unique<Worker>()) {
  _worker->skipStale = !_options.deterministic;
  _worker->thread = std::thread([w = _worker.get()] { w->Run(); });
}

NavMeshBuilder::~NavMeshBuilder() {
  {
    std::lock_guard lock(_worker->mutex);
    _worker->stop = true;
  }
  _worker->wake.notify_all();
  _worker->thread.join();
  for (auto& job : _pending) job->operation->Finish(NavMeshBuildStatus::Cancelled, _frame);
}

bool NavMeshBuilder::UpdateNavMeshData(NavMeshData& data, const NavMeshBuildSettings& settings,
                                       std::span<const NavMeshBuildSource> sources, const NavMeshBounds& bounds,
                                       std::string* error) {
  navigation_detail::ValidateBuildInput(settings, sources, bounds);
  NavMeshDataState& state = *data._state;
  uint64_t request = NextRequest(state);
  std::string message;
  auto mesh = navigation_detail::BuildNavMesh(settings, sources, bounds, message);
  if (!mesh) {
    if (error) *error = message;
    return false;
  }
  PutInPlace(state, std::move(mesh), settings, bounds, request);
  return true;
}

NavMeshBuildOperationPtr NavMeshBuilder::UpdateNavMeshDataAsync(NavMeshData& data,
                                                                const NavMeshBuildSettings& settings,
                                                                std::span<const NavMeshBuildSource> sources,
                                                                const NavMeshBounds& bounds) {
  navigation_detail::ValidateBuildInput(settings, sources, bounds);
  std::shared_ptr<Job> job = TakeJob();
  job->target = data._state;
  job->request = NextRequest(*data._state);
  job->dueFrame = _frame + _options.deterministicSwapDelayFrames;
  job->settings = settings;
  job->sources.assign(sources.begin(), sources.end());
  job->bounds = bounds;
  job->operation = TakeOperation();
  _pending.push_back(job);
  ++_asyncRequests;
  {
    std::lock_guard lock(_worker->mutex);
    _worker->queue.push_back(job);
  }
  _worker->wake.notify_one();
  return job->operation;
}

std::shared_ptr<NavMeshBuilder::Job> NavMeshBuilder::TakeJob() {
  if (_spareJobs.empty()) return std::make_shared<Job>();
  std::shared_ptr<Job> job = std::move(_spareJobs.back());
  _spareJobs.pop_back();
  return job;
}

NavMeshBuildOperationPtr NavMeshBuilder::TakeOperation() {
  // One still held elsewhere (a caller keeps the last handle) is not ours to reuse.
  auto spare = std::find_if(_spareOperations.begin(), _spareOperations.end(),
                            [](const NavMeshBuildOperationPtr& op) { return op.use_count() == 1; });
  if (spare == _spareOperations.end()) {
    auto op = std::make_shared<NavMeshBuildOperation>();
    op->_requestFrame = _frame;
    return op;
  }
  NavMeshBuildOperationPtr op = std::move(*spare);
  _spareOperations.erase(spare);
  op->Reset(_frame);
  return op;
}

// The worker is done with a job once it is finished; keep it and its handle.
void NavMeshBuilder::Recycle(std::shared_ptr<Job> job) {
  constexpr size_t kKeep = 8;  // more than the requests ever pending at once
  if (_spareOperations.size() < kKeep) _spareOperations.push_back(std::move(job->operation));
  job->operation.reset();
  job->target.reset();
  job->result.reset();
  job->error.clear();
  job->finished = false;
  job->skipped = false;
  if (_spareJobs.size() < kKeep) _spareJobs.push_back(std::move(job));
}

bool NavMeshBuilder::IsFinished(const Job& job) const {
  std::lock_guard lock(_worker->mutex);
  return job.finished;
}

void NavMeshBuilder::WaitFinished(const Job& job) const {
  std::unique_lock lock(_worker->mutex);
  _worker->done.wait(lock, [&] { return job.finished; });
}

void NavMeshBuilder::Apply(Job& job) {
  NavMeshBuildOperation& op = *job.operation;
  auto state = job.target.lock();
  if (!state) {
    op.Finish(NavMeshBuildStatus::Cancelled, _frame);
  } else if (job.skipped || job.request < state->appliedRequest) {
    op.Finish(NavMeshBuildStatus::Superseded, _frame);
  } else if (!job.result) {
    op.Finish(NavMeshBuildStatus::Failed, _frame, job.error);
  } else {
    PutInPlace(*state, std::move(job.result), job.settings, job.bounds, job.request);
    op.Finish(NavMeshBuildStatus::Applied, _frame);
  }
}

void NavMeshBuilder::Tick(uint64_t frameIndex) {
  if (frameIndex > _frame) _frame = frameIndex;
  // Front to back: results are put in place in request order, never out of it.
  while (!_pending.empty()) {
    Job& front = *_pending.front();
    if (_options.deterministic) {
      if (front.dueFrame > _frame) break;
      WaitFinished(front);
    } else if (!IsFinished(front)) {
      break;
    }
    std::shared_ptr<Job> job = std::move(_pending.front());
    _pending.erase(_pending.begin());
    Apply(*job);
    Recycle(std::move(job));
  }
}

void NavMeshBuilder::CompletePending() {
  while (!_pending.empty()) {
    std::shared_ptr<Job> job = std::move(_pending.front());
    _pending.erase(_pending.begin());
    WaitFinished(*job);
    Apply(*job);
    Recycle(std::move(job));
  }
}

void NavMeshBuilder::WaitForWorker() {
  for (const auto& job : _pending) WaitFinished(*job);
}

}  // namespace engine
