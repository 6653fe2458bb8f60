#pragma once
// A raw TCP server on 127.0.0.1 for the trusted clock's tests: it plays a time
// service, well-behaved or hostile. Each connection runs the behaviour on its own
// thread with the connection's index; the server records when each connection
// was accepted (steady clock). The destructor shuts every connection down.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Kelvash::DateTimeCheck::test {

class TimeServiceServer {
 public:
  using Clock = std::chrono::steady_clock;

  class Connection {
   public:
    Connection(int fd, const std::atomic<bool>& stopping, std::atomic<uint64_t>& sent)
        : _fd(fd), _stopping(stopping), _sent(sent) {}

    /// Reads until the end of the request head; false if the peer closed or we stop.
    bool ReadRequestHead() {
      std::string data;
      char buffer[1024];
      while (data.find("\r\n\r\n") == std::string::npos) {
        if (_stopping) return false;
        pollfd p{_fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const ssize_t got = recv(_fd, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        data.append(buffer, static_cast<size_t>(got));
      }
      return true;
    }
    /// Sends all of `data`; false once the peer is gone or we stop.
    bool Send(std::string_view data) {
      while (!data.empty()) {
        if (_stopping) return false;
        const ssize_t sent = send(_fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        _sent += static_cast<uint64_t>(sent);
        data.remove_prefix(static_cast<size_t>(sent));
      }
      return true;
    }
    /// Sleeps up to `ms`; false (early) when the server stops.
    bool Sleep(int ms) {
      const auto until = Clock::now() + std::chrono::milliseconds(ms);
      while (Clock::now() < until) {
        if (_stopping) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      return !_stopping;
    }

   private:
    int _fd;
    const std::atomic<bool>& _stopping;
    std::atomic<uint64_t>& _sent;
  };
  using Behaviour = std::function<void(Connection&, int index)>;

  explicit TimeServiceServer(Behaviour behaviour) : _behaviour(std::move(behaviour)) {
    _listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_listenFd < 0 || bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listenFd, 16) != 0 || getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("time service server: cannot listen");
    }
    _port = ntohs(address.sin_port);
    _acceptThread = std::thread([this] { AcceptLoop(); });
  }

  ~TimeServiceServer() {
    _stopping = true;
    _acceptThread.join();
    {
      std::lock_guard lock(_mutex);
      for (int fd : _clientFds) shutdown(fd, SHUT_RDWR);
    }
    for (auto& thread : _clientThreads) thread.join();
    for (int fd : _clientFds) close(fd);
    close(_listenFd);
  }
  TimeServiceServer(const TimeServiceServer&) = delete;
  TimeServiceServer& operator=(const TimeServiceServer&) = delete;

  std::string Url(std::string_view path = "/api/time") const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
  }
  int ConnectionCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_accepted.size());
  }
  std::vector<Clock::time_point> AcceptTimes() const {
    std::lock_guard lock(_mutex);
    return _accepted;
  }
  uint64_t BytesSent() const { return _sent.load(); }

 private:
  void AcceptLoop() {
    while (!_stopping) {
      pollfd p{_listenFd, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      const int fd = accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard lock(_mutex);
      const int index = static_cast<int>(_accepted.size());
      _accepted.push_back(Clock::now());
      _clientFds.push_back(fd);
      _clientThreads.emplace_back([this, fd, index] {
        Connection connection(fd, _stopping, _sent);
        _behaviour(connection, index);
        shutdown(fd, SHUT_WR);  // ends an answer without Content-Length
      });
    }
  }

  Behaviour _behaviour;
  int _listenFd = -1;
  int _port = 0;
  std::atomic<bool> _stopping{false};
  std::atomic<uint64_t> _sent{0};
  std::thread _acceptThread;
  mutable std::mutex _mutex;
  std::vector<Clock::time_point> _accepted;
  std::vector<int> _clientFds;
  std::vector<std::thread> _clientThreads;
};

/// A complete HTTP/1.1 answer with Content-Length and Connection: close.
inline std::string HttpAnswer(int status, std::string_view body) {
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Type: application/json\r\n";
  answer += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  answer += body;
  return answer;
}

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
