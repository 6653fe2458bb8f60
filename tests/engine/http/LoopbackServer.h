#pragma once
// A raw TCP server on 127.0.0.1 with an ephemeral port, for testing the HTTP client
// against servers that misbehave in ways a real HTTP library would not allow.
// Each accepted connection runs `handler` on its own thread; the destructor shuts
// every connection down and joins.
#include <atomic>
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
    Connection(int fd, const std::atomic<bool>& stopping) : _fd(fd), _stopping(stopping) {}
    /// Reads until the end of the request head; false if the peer closed or we stop.
    bool ReadRequestHead(std::string* head = nullptr);
    /// Sends all of `data`; false once the peer is gone or we stop.
    bool Send(std::string_view data);
    /// Sleeps up to `ms`, returning early (false) when the server stops.
    bool Sleep(int ms);
    bool Stopping() const { return _stopping.load(); }

   private:
    int _fd;
    const std::atomic<bool>& _stopping;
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

 private:
  void AcceptLoop();

  Handler _handler;
  int _listenFd = -1;
  int _port = 0;
  std::atomic<bool> _stopping{false};
  std::atomic<int> _connections{0};
  std::thread _acceptThread;
  std::mutex _mutex;
  std::vector<int> _clientFds;
  std::vector<std::thread> _clientThreads;
};

/// A complete HTTP/1.1 answer with Content-Length and Connection: close.
std::string HttpAnswer(int status, std::string_view body, std::string_view extraHeaders = {});

}  // namespace engine::test
