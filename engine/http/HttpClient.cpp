/*
 * Runs each GET on its own worker thread while one watchdog thread enforces the deadlines of all
 * of them. Get() puts a shared Transfer in `active`, which the watchdog scans; the worker fills in
 * the result and sets `done`; DeliverCompleted() then takes the transfer out, joins its worker and
 * runs the callback. The mutex covers the list and the stop flag, while `done` is the atomic
 * hand-over of the result.
 */
#include "engine/http/HttpClient.h"

#include <algorithm>
#include <condition_variable>
#include <vector>

#include "engine/core/Log.h"
#include "engine/http/HttpTransfer.h"

namespace engine {

using http_detail::Clock;
using http_detail::Transfer;

std::string_view HttpErrorName(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::InvalidUrl: return "invalid url";
    case HttpError::Connection: return "connection";
    case HttpError::Timeout: return "timeout";
    case HttpError::TooLarge: return "too large";
    case HttpError::Tls: return "tls";
    case HttpError::Protocol: return "protocol";
    case HttpError::Cancelled: return "cancelled";
  }
  return "unknown";
}

struct HttpClient::Impl {
  HttpClientOptions options;
  RequestId nextId = 1;

  // Guards `active` and `stopping`; the watchdog and the main thread share them.
  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::vector<std::shared_ptr<Transfer>> active;  // in start order
  std::thread watchdog;

  // Reused by DeliverCompleted so that a quiet frame allocates nothing.
  std::vector<std::shared_ptr<Transfer>> finished;

  // Aborts every transfer whose deadline has passed; sleeps until the next one.
  void WatchDeadlines() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      const auto now = Clock::now();
      auto next = Clock::time_point::max();
      for (const auto& t : active) {
        // The worker has already returned, so a late deadline must not abort it.
        if (t->done.load(std::memory_order_acquire)) continue;
        if (t->deadline <= now) {
          // An expired transfer adds nothing to `next`, so the loop doesn't spin while its worker
          // winds down. A later pass may abort it again, but the first reason is kept.
          t->Abort(HttpError::Timeout);
        } else {
          next = std::min(next, t->deadline);
        }
      }
      if (next == Clock::time_point::max()) {
        wake.wait(lock);
      } else {
        wake.wait_until(lock, next);
      }
    }
  }
};

HttpClient::HttpClient(HttpClientOptions options) : _impl(std::make_unique<Impl>()) {
  _impl->options = std::move(options);
  _impl->watchdog = std::thread([impl = _impl.get()] { impl->WatchDeadlines(); });
}

HttpClient::~HttpClient() {
  std::vector<std::shared_ptr<Transfer>> all;
  {
    std::lock_guard lock(_impl->mutex);
    // Set under the mutex, so the watchdog can't miss it between testing the flag and starting to
    // wait.
    _impl->stopping = true;
    for (auto& t : _impl->active) t->Abort(HttpError::Cancelled);
    all.swap(_impl->active);
  }
  _impl->wake.notify_all();
  _impl->watchdog.join();
  for (auto& t : all) {
    if (t->worker.joinable()) t->worker.join();
  }
}

HttpClient::RequestId HttpClient::Get(const HttpRequest& request, Callback onComplete) {
  auto t = std::make_shared<Transfer>();
  t->id = _impl->nextId++;
  t->request = request;
  t->callback = std::move(onComplete);
  t->start = Clock::now();
  const double seconds = std::max(0.0, request.timeoutSeconds);
  t->deadline = t->start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  {
    std::lock_guard lock(_impl->mutex);
    _impl->active.push_back(t);
  }
  // The new deadline may come before the one the watchdog sleeps towards: asleep for 10 s, it must
  // rescan for a 3 s request.
  _impl->wake.notify_all();
  // The worker holds only the transfer, never the client, so shutdown order is simple.
  t->worker = std::thread([t, options = _impl->options] {
    http_detail::RunTransfer(*t, options);
    // Release pairs with the acquire loads of `done`, making the whole result visible to the
    // thread that sees it true.
    t->done.store(true, std::memory_order_release);
  });
  return t->id;
}

void HttpClient::Cancel(RequestId id) {
  std::lock_guard lock(_impl->mutex);
  for (auto& t : _impl->active) {
    if (t->id == id) {
      // The transfer stays in `active` until its worker ends, so DeliverCompleted() can still join
      // the thread.
      t->dropped = true;
      t->Abort(HttpError::Cancelled);
    }
  }
}

size_t HttpClient::DeliverCompleted() {
  auto& finished = _impl->finished;
  {
    std::lock_guard lock(_impl->mutex);
    auto& active = _impl->active;
    // Order-keeping compaction by hand: std::stable_partition may allocate.
    size_t kept = 0;
    // With A, C running and B done, [A, B, C] becomes [A, C] and B moves to `finished`.
    for (auto& t : active) {
      if (t->done.load(std::memory_order_acquire)) {
        finished.push_back(std::move(t));
      } else {
        active[kept++] = std::move(t);
      }
    }
    active.resize(kept);
  }
  size_t delivered = 0;
  // The mutex is free here, so a callback may call Get() or Cancel().
  for (auto& t : finished) {
    t->worker.join();  // it has published its result and is exiting
    if (t->dropped || !t->callback) continue;
    // Counted before the call, so a callback that throws is included.
    ++delivered;
    try {
      t->callback(t->result);
    } catch (...) {
      Log::CurrentException();
    }
  }
  finished.clear();
  return delivered;
}

size_t HttpClient::PendingCount() const {
  std::lock_guard lock(_impl->mutex);
  return static_cast<size_t>(
      std::count_if(_impl->active.begin(), _impl->active.end(), [](const auto& t) { return !t->dropped; }));
}

}  // namespace engine
