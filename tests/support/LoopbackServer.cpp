/*
 * Runs a TCP server inside the test process: the constructor binds, listens and starts the accept
 * thread, which gives each accepted connection a thread of its own that runs the handler. The
 * helpers a handler calls check the shared stop flag between their steps, so that the destructor
 * can join the threads. The accept times and the client lists are guarded by one mutex, while the
 * counters are atomics that can be read without it.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace engine::test {

bool LoopbackServer::Connection::ReadRequestHead(std::string* head) {
  std::string data;
  char buffer[1024];
  // The whole of data is searched again each round because the blank line may be split between two
  // reads. Bytes that arrive after it in the same read stay in the returned head.
  while (data.find("\r\n\r\n") == std::string::npos) {
    if (_stopping) return false;
    pollfd p{_fd, POLLIN, 0};
    // The 50 ms limit brings the loop back to the stop flag even if the peer stays silent.
    if (poll(&p, 1, 50) <= 0) continue;
    ssize_t got = recv(_fd, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    data.append(buffer, static_cast<size_t>(got));
  }
  if (head) *head = data;
  return true;
}

bool LoopbackServer::Connection::Send(std::string_view data) {
  while (!data.empty()) {
    if (_stopping) return false;
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE could
    // end the whole test process. A call may take only part of the data, so the rest goes round
    // again.
    ssize_t sent = send(_fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    _sent += static_cast<uint64_t>(sent);
    data.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

bool LoopbackServer::Connection::Sleep(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (_stopping) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !_stopping;
}

LoopbackServer::LoopbackServer(Handler handler) : _handler(std::move(handler)) {
  _listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, and getsockname then writes the chosen one into
  // address.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (_listenFd < 0 || bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(_listenFd, 16) != 0 || getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("loopback server: cannot listen");
  }
  _port = ntohs(address.sin_port);
  _acceptThread = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
  // The order matters: once the accept thread has ended, no descriptor or thread can be added. The
  // shutdown calls then wake handlers blocked on their sockets, so the joins can finish.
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

std::vector<std::chrono::steady_clock::time_point> LoopbackServer::AcceptTimes() const {
  std::lock_guard lock(_mutex);
  return _accepted;
}

std::string LoopbackServer::Url(std::string_view path, bool https) const {
  return std::string(https ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

void LoopbackServer::AcceptLoop() {
  while (!_stopping) {
    pollfd p{_listenFd, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    int fd = accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Held until the thread is stored, so index is also the connection's position in the list of
    // accept times.
    std::lock_guard lock(_mutex);
    const int index = _connections++;
    _accepted.push_back(std::chrono::steady_clock::now());
    _clientFds.push_back(fd);
    _clientThreads.emplace_back([this, fd, index] {
      Connection connection(fd, index, _stopping, _sent);
      _handler(connection);
      // Closing is left to the destructor so that descriptor numbers stay unique
      // while shutdown may still be called on them; a half-close ends the answer.
      shutdown(fd, SHUT_WR);
    });
  }
}

std::string HttpAnswer(int status, std::string_view body, std::string_view extraHeaders) {
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Type: application/json\r\n";
  answer += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n";
  // Each extra header must end with its own CRLF, since only the blank line that closes the head
  // is added after them.
  answer += extraHeaders;
  answer += "\r\n";
  answer += body;
  return answer;
}

}  // namespace engine::test
