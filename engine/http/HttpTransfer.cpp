#include "engine/http/HttpTransfer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <httplib.h>
#include <openssl/x509.h>

#include "engine/http/Url.h"

// How the overall deadline holds. cpp-httplib only knows per-operation timeouts
// and its stop() waits for a lock held during the TLS handshake, so:
// - the host name is resolved here, on a helper thread we stop waiting for at
//   the deadline (getaddrinfo cannot be interrupted), and the address handed in;
// - every socket the library creates is duplicated in its socket-options hook;
//   at the deadline the watchdog shuts the duplicate down, which wakes whatever
//   wait the library is in (connect, handshake, header or body read). Our
//   duplicate stays open until the request returns, so the descriptor number
//   can never be reused by another socket under the watchdog's hands;
// - the body and progress callbacks also check the deadline and the cap.

namespace engine::http_detail {

namespace {

void ShutdownSocket(int fd) { ::shutdown(fd, SHUT_RDWR); }

struct Resolution {
  std::mutex mutex;
  std::condition_variable ready;
  bool done = false;
  std::string address;
  std::string error;
};

bool IsNumericAddress(const std::string& host) {
  in_addr v4{};
  in6_addr v6{};
  return inet_pton(AF_INET, host.c_str(), &v4) == 1 || inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

// Resolves `host` to one numeric address, waiting until the deadline or an abort.
HttpError Resolve(Transfer& transfer, const std::string& host, std::string& address, std::string& errorText) {
  auto state = std::make_shared<Resolution>();
  std::thread([state, host] {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    std::string address;
    std::string error;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc == 0 && found) {
      char text[INET6_ADDRSTRLEN] = {};
      const void* raw = found->ai_family == AF_INET6
                            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr)
                            : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr);
      if (inet_ntop(found->ai_family, raw, text, sizeof text)) address = text;
    } else {
      error = gai_strerror(rc);
    }
    if (found) freeaddrinfo(found);
    if (address.empty() && error.empty()) error = "no address";
    std::lock_guard lock(state->mutex);
    state->address = std::move(address);
    state->error = std::move(error);
    state->done = true;
    state->ready.notify_all();
  }).detach();  // owns only `state`; outliving the request is harmless

  std::unique_lock lock(state->mutex);
  while (!state->done) {
    if (auto reason = transfer.AbortReason()) return *reason;
    if (transfer.PastDeadline()) return HttpError::Timeout;
    state->ready.wait_for(lock, std::chrono::milliseconds(20));
  }
  if (state->address.empty()) {
    errorText = "cannot resolve " + host + ": " + state->error;
    return HttpError::Connection;
  }
  address = state->address;
  return HttpError::None;
}

HttpError MapLibraryError(httplib::Error error) {
  switch (error) {
    case httplib::Error::Success: return HttpError::None;
    case httplib::Error::Connection:
    case httplib::Error::BindIPAddress:
    case httplib::Error::Read:  // also a peer that closed before or during the answer
    case httplib::Error::Write: return HttpError::Connection;
    case httplib::Error::ConnectionTimeout: return HttpError::Timeout;
    case httplib::Error::SSLConnection:
    case httplib::Error::SSLLoadingCerts:
    case httplib::Error::SSLServerVerification: return HttpError::Tls;
    case httplib::Error::Canceled: return HttpError::Cancelled;
    default: return HttpError::Protocol;  // Unknown, Compression, ...
  }
}

}  // namespace

void Transfer::Abort(HttpError reason) {
  std::lock_guard lock(mutex);
  if (!abortReason) abortReason = reason;
  for (int fd : sockets) ShutdownSocket(fd);
}

std::optional<HttpError> Transfer::AbortReason() {
  std::lock_guard lock(mutex);
  return abortReason;
}

void RunTransfer(Transfer& t, const HttpClientOptions& options) {
  HttpResponse& out = t.result;
  auto finish = [&](HttpError error, std::string text) {
    out.error = error;
    out.errorText = std::move(text);
    if (error != HttpError::None) out.body.clear();
    out.elapsedSeconds = std::chrono::duration<double>(Clock::now() - t.start).count();
  };

  std::optional<Url> url = ParseUrl(t.request.url);
  if (!url) return finish(HttpError::InvalidUrl, "invalid URL: " + t.request.url);

  std::string address;
  if (!IsNumericAddress(url->host)) {
    std::string text;
    HttpError resolved = Resolve(t, url->host, address, text);
    if (resolved != HttpError::None) return finish(resolved, text);
  }

  std::unique_ptr<httplib::ClientImpl> client;
  if (url->https) {
    auto ssl = std::make_unique<httplib::SSLClient>(url->host, url->port);
    ssl->set_ca_cert_path(options.caFile, options.caDir);
    ssl->enable_server_certificate_verification(true);
    client = std::move(ssl);
  } else {
    client = std::make_unique<httplib::ClientImpl>(url->host, url->port);
  }
  if (!address.empty()) client->set_hostname_addr_map({{url->host, address}});

  // The library's own timeouts are a backstop a little past the deadline; the
  // watchdog fires first and its reason is the one reported.
  const auto budget = std::max(std::chrono::duration_cast<std::chrono::microseconds>(t.deadline - Clock::now()),
                               std::chrono::microseconds(0)) +
                      std::chrono::milliseconds(250);
  client->set_connection_timeout(budget);
  client->set_read_timeout(budget);
  client->set_write_timeout(budget);
  client->set_keep_alive(false);
  client->set_follow_location(false);
  client->set_socket_options([&t](socket_t sock) {
    std::lock_guard lock(t.mutex);
    int copy = ::fcntl(sock, F_DUPFD_CLOEXEC, 0);
    if (copy >= 0) t.sockets.push_back(copy);
    if (t.abortReason) ShutdownSocket(sock);
  });

  const size_t cap = t.request.maxBodyBytes;
  auto onResponse = [&](const httplib::Response& response) {
    out.status = response.status;
    if (response.has_header("Content-Length")) {
      // Refuse early when the server announces more than we accept.
      const std::string& length = response.get_header_value("Content-Length");
      if (length.size() > 19 || std::strtoull(length.c_str(), nullptr, 10) > cap) {
        t.Abort(HttpError::TooLarge);
        return false;
      }
    }
    return true;
  };
  auto onContent = [&](const char* data, size_t size) {
    if (t.PastDeadline()) {
      t.Abort(HttpError::Timeout);
      return false;
    }
    if (size > cap - out.body.size()) {
      t.Abort(HttpError::TooLarge);
      return false;
    }
    out.body.append(data, size);
    return true;
  };
  auto onProgress = [&](uint64_t, uint64_t) {
    if (!t.PastDeadline()) return true;
    t.Abort(HttpError::Timeout);
    return false;
  };

  httplib::Result result = client->Get(url->target, httplib::Headers{}, onResponse, onContent, onProgress);
  const httplib::Error libraryError = result.error();
  long verifyResult = X509_V_OK;
  if (url->https) verifyResult = static_cast<httplib::SSLClient*>(client.get())->get_openssl_verify_result();
  client.reset();
  {
    std::lock_guard lock(t.mutex);
    for (int fd : t.sockets) ::close(fd);
    t.sockets.clear();
  }

  if (auto reason = t.AbortReason()) {
    switch (*reason) {
      case HttpError::Timeout:
      {
        char text[64];
        std::snprintf(text, sizeof text, "no complete answer within %.1f s", t.request.timeoutSeconds);
        return finish(HttpError::Timeout, text);
      }
      case HttpError::TooLarge:
        return finish(HttpError::TooLarge, "answer larger than " + std::to_string(cap) + " bytes");
      default: return finish(*reason, "request cancelled");
    }
  }
  HttpError error = MapLibraryError(libraryError);
  if (error != HttpError::None && t.PastDeadline()) error = HttpError::Timeout;
  if (error == HttpError::None) return finish(HttpError::None, {});
  std::string text = httplib::to_string(libraryError);
  if (error == HttpError::Tls && verifyResult != X509_V_OK) {
    text += std::string(": ") + X509_verify_cert_error_string(verifyResult);
  }
  return finish(error, text);
}

}  // namespace engine::http_detail
