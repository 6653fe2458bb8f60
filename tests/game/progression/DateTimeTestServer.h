#pragma once
// The loopback server playing a time service for the trusted clock's tests,
// well-behaved or hostile: each connection runs the behaviour on its own thread
// with the connection's index; the server records when each connection was
// accepted (steady clock). The destructor shuts every connection down.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace Kelvash::DateTimeCheck::test {

using engine::test::HttpAnswer;

class TimeServiceServer {
 public:
  using Clock = std::chrono::steady_clock;
  using Connection = engine::test::LoopbackServer::Connection;
  using Behaviour = std::function<void(Connection&, int index)>;

  explicit TimeServiceServer(Behaviour behaviour)
      : _server([behaviour = std::move(behaviour)](Connection& c) { behaviour(c, c.Index()); }) {}

  std::string Url(std::string_view path = "/api/time") const { return _server.Url(path); }
  int ConnectionCount() const { return _server.ConnectionCount(); }
  std::vector<Clock::time_point> AcceptTimes() const { return _server.AcceptTimes(); }
  uint64_t BytesSent() const { return _server.BytesSent(); }

 private:
  engine::test::LoopbackServer _server;
};

/// A server that answers every request with `status` and `body`.
inline TimeServiceServer::Behaviour Answering(int status, std::string body) {
  return [status, body = std::move(body)](TimeServiceServer::Connection& c, int) {
    if (c.ReadRequestHead()) c.Send(HttpAnswer(status, body));
  };
}

/// A server that takes the request and hangs up without a word (a transfer error).
inline TimeServiceServer::Behaviour HangingUp() {
  return [](TimeServiceServer::Connection& c, int) { c.ReadRequestHead(); };
}

}  // namespace Kelvash::DateTimeCheck::test
