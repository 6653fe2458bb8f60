#pragma once
// Internal to engine/http: one request in flight, shared by the worker thread that
// runs it, the deadline watchdog and the main thread that delivers it.
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/http/HttpClient.h"

namespace engine::http_detail {

using Clock = std::chrono::steady_clock;

struct Transfer {
  HttpClient::RequestId id = 0;
  HttpRequest request;
  HttpClient::Callback callback;  // touched on the main thread only
  bool dropped = false;           // cancelled by the caller: deliver nothing (main thread only)
  Clock::time_point start;
  Clock::time_point deadline;
  std::thread worker;

  std::mutex mutex;                     // guards the two fields below
  std::optional<HttpError> abortReason;  // first reason wins
  std::vector<int> sockets;             // our duplicates of the library's sockets

  std::atomic<bool> done{false};  // result is final; set last by the worker
  HttpResponse result;            // written by the worker before done

  /// Stops the transfer for `reason`: later reads fail at once. Any thread.
  void Abort(HttpError reason);
  std::optional<HttpError> AbortReason();
  bool PastDeadline() const { return Clock::now() >= deadline; }
};

/// Runs the whole request on the calling (worker) thread and fills `result`.
void RunTransfer(Transfer& transfer, const HttpClientOptions& options);

}  // namespace engine::http_detail
