#pragma once
// What an HTTP GET is asked to do and what it reports back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Why a request produced no usable answer. A server's error status (404, 500,
/// a redirect) is not a transfer error: it arrives with HttpError::None and its status.
enum class HttpError : uint8_t {
  None = 0,    // an answer arrived in full (any status)
  InvalidUrl,  // not http(s)://host[:port][/path]
  Connection,  // name not resolved, refused, reset, closed early, unreadable status line
  Timeout,     // the request's overall deadline passed
  TooLarge,    // the body exceeded the request's cap; the read was aborted
  Tls,         // TLS handshake or certificate verification failed
  Protocol,    // the answer could not be decoded (e.g. bad compression)
  Cancelled,   // cancelled by the caller or by the client shutting down
};

std::string_view HttpErrorName(HttpError error);

struct HttpRequest {
  std::string url;               // "https://host/path?query"; http:// is accepted too
  double timeoutSeconds = 3.0;   // overall deadline: resolve + connect + TLS + headers + body
  size_t maxBodyBytes = 64 * 1024;  // the body is never buffered beyond this
};

struct HttpResponse {
  HttpError error = HttpError::None;
  int status = 0;          // HTTP status; 0 when no status line was read
  std::string body;        // empty unless error is None
  std::string errorText;   // one line for logs, empty when error is None
  double elapsedSeconds = 0;  // from Get() to completion, steady clock

  /// A complete answer with a 2xx status.
  bool Ok() const { return error == HttpError::None && status >= 200 && status < 300; }
};

}  // namespace engine
