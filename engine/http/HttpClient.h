#pragma once
// HTTP(S) GET off the main thread, with the answer handed back on it.
//
//   engine::HttpClient http;                       // one per application
//   http.Get({"https://time.example/api/utc", 3.0}, [](const engine::HttpResponse& r) {
//     if (r.Ok()) Use(r.body); else Log::Error("download: " + r.errorText);
//   });
//   ... every frame, on the main thread: http.DeliverCompleted();
//
// Guarantees:
// - Each request ends within its own overall deadline (HttpRequest::timeoutSeconds,
//   measured on the steady clock from Get()): a silent or dripping server is cut off.
// - The body is never buffered beyond HttpRequest::maxBodyBytes; a bigger answer
//   aborts the read and reports HttpError::TooLarge.
// - HTTPS verifies the server certificate and host name against the system CA
//   bundle. Redirects are not followed; their 3xx status is reported.
// - Callbacks run only inside DeliverCompleted(), on the thread that calls it, in
//   completion order. An exception escaping a callback is logged; the rest still run.
// - The destructor cancels everything in flight and joins its threads promptly;
//   callbacks of cancelled requests never run.
// Get/Cancel/DeliverCompleted are meant for the main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/http/HttpTypes.h"

namespace engine {

struct HttpClientOptions {
  std::string caFile = "/etc/ssl/certs/ca-certificates.crt";  // PEM bundle of trusted roots
  std::string caDir = "/etc/ssl/certs";                      // hashed directory, may be empty
};

class HttpClient {
 public:
  using RequestId = uint64_t;  // never 0
  using Callback = std::function<void(const HttpResponse&)>;

  explicit HttpClient(HttpClientOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET on a worker thread. `onComplete` runs later inside
  /// DeliverCompleted(), exactly once, unless the request is cancelled.
  RequestId Get(const HttpRequest& request, Callback onComplete);

  /// Aborts a request; its callback will not run. Unknown or finished ids are ignored.
  void Cancel(RequestId id);

  /// Runs the callbacks of the requests finished since the last call; call once
  /// per frame. Returns how many callbacks ran. Allocates nothing when idle.
  size_t DeliverCompleted();
  /// Alias that reads naturally in a main loop.
  size_t Poll() { return DeliverCompleted(); }

  /// Requests started whose callback has not run yet (cancelled ones excluded).
  size_t PendingCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
