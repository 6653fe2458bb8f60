#pragma once
// A raw TCP server on 127.0.0.1 with an ephemeral port, for testing the HTTP client
// against servers that misbehave in ways a real HTTP library would not allow.
// Each accepted connection runs `handler` on its own thread; the destructor shuts
// every connection down and joins. It keeps when each connection came and how many
// bytes the handlers sent, for tests of clients that retry or stop reading.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::test {

class LoopbackServer {
 public:
  class Connection {
   public:
    Connection(int fd, int index, const std::atomic<bool>& stopping, std::atomic<uint64_t>& sent)
        : _fd(fd), _index(index), _stopping(stopping), _sent(sent) {}
    /// 0 for the server's first connection, then 1, 2, ...
    int Index() const { return _index; }
    /// Reads until the end of the request head; false if the peer closed or we stop.
    bool ReadRequestHead(std::string* head = nullptr);
    /// Sends all of `data`; false once the peer is gone or we stop.
    bool Send(std::string_view data);
    /// Sleeps up to `ms`, returning early (false) when the server stops.
    bool Sleep(int ms);
    bool Stopping() const { return _stopping.load(); }

   private:
    int _fd;
    int _index;
    const std::atomic<bool>& _stopping;
    std::atomic<uint64_t>& _sent;
  };
  using Handler = std::function<void(Connection&)>;

  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return _port; }
  /// "http://127.0.0.1:<port><path>" (or https://).
  std::string Url(std::string_view path = "/", bool https = false) const;
  int ConnectionCount() const { return _connections.load(); }
  /// When each connection was accepted, in order.
  std::vector<std::chrono::steady_clock::time_point> AcceptTimes() const;
  /// Bytes the handlers have sent, all connections together.
  uint64_t BytesSent() const { return _sent.load(); }

 private:
  void AcceptLoop();

  Handler _handler;
  int _listenFd = -1;
  int _port = 0;
  std::atomic<bool> _stopping{false};
  std::atomic<int> _connections{0};
  std::atomic<uint64_t> _sent{0};
  std::thread _acceptThread;
  mutable std::mutex _mutex;
  std::vector<std::chrono::steady_clock::time_point> _accepted;
  std::vector<int> _clientFds;
  std::vector<std::thread> _clientThreads;
};

/// A complete HTTP/1.1 answer with Content-Length and Connection: close.
std::string HttpAnswer(int status, std::string_view body, std::string_view extraHeaders = {});

}  // namespace engine::test
