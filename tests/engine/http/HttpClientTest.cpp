// Ordinary answers and the client's own contract: delivery on the caller's
// thread inside DeliverCompleted, cancellation, shutdown, statuses as given.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "FetchHelper.h"
#include "tests/support/LoopbackServer.h"
#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"

namespace engine {
namespace {

using test::Fetch;
using test::LoopbackServer;

// Answers every request with `answer`, then closes.
LoopbackServer::Handler Answer(std::string answer) {
  // The returned handler owns a copy of the text, because the server runs it on connection threads
  // long after Answer has returned.
  return [answer](LoopbackServer::Connection& c) {
    // A false result means the peer has gone or the server is stopping, so there is nobody left to
    // answer.
    if (c.ReadRequestHead()) c.Send(answer);
  };
}

TEST(HttpClient, AnOkAnswerArrivesWithStatusAndBody) {
  const std::string body = R"({"utc_datetime": "2024-05-01T10:00:00.123456+00:00"})";
  LoopbackServer server(Answer(test::HttpAnswer(200, body)));
  HttpClient client;
  auto fetched = Fetch(client, {server.Url("/api/timezone/Etc/UTC")});
  ASSERT_TRUE(fetched.delivered);
  EXPECT_EQ(fetched.response.error, HttpError::None) << fetched.response.errorText;
  EXPECT_EQ(fetched.response.status, 200);
  EXPECT_EQ(fetched.response.body, body);
  EXPECT_TRUE(fetched.response.Ok());
  EXPECT_GT(fetched.response.elapsedSeconds, 0.0);
}

TEST(HttpClient, TheRequestLineCarriesThePathAndQuery) {
  std::string seen;
  // The handler writes the captured head on a connection thread while the test reads it on its
  // own, so both sides take this mutex. Both variables are declared before the server, so they
  // outlive its threads, which its destructor joins.
  std::mutex mutex;
  LoopbackServer server([&](LoopbackServer::Connection& c) {
    std::string head;
    if (!c.ReadRequestHead(&head)) return;
    {
      // The head is stored before the answer is sent, so it is already there once the client has
      // its response. The inner block gives the lock up before the send.
      std::lock_guard lock(mutex);
      seen = head;
    }
    c.Send(test::HttpAnswer(200, "{}"));
  });
  HttpClient client;
  ASSERT_TRUE(Fetch(client, {server.Url("/api/json/utc/now?x=1")}).response.Ok());
  std::lock_guard lock(mutex);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test: 0 means the head begins with this exact line, npos that it does not.
  EXPECT_EQ(seen.rfind("GET /api/json/utc/now?x=1 HTTP/1.1\r\n", 0), 0u) << seen;
}

TEST(HttpClient, AnErrorStatusIsReportedAsAStatusNotATransferError) {
  LoopbackServer server(Answer(test::HttpAnswer(404, "not here")));
  HttpClient client;
  auto fetched = Fetch(client, {server.Url("/missing")});
  ASSERT_TRUE(fetched.delivered);
  EXPECT_EQ(fetched.response.error, HttpError::None);
  EXPECT_EQ(fetched.response.status, 404);
  EXPECT_EQ(fetched.response.body, "not here");
  // Ok() depends on the status as well as on the error: here the error is None and Ok() is still
  // false.
  EXPECT_FALSE(fetched.response.Ok());
}

TEST(HttpClient, ARedirectIsReportedAndNotFollowed) {
  // The extra header text brings its own line ending, since it goes into the head next to the
  // other header lines.
  LoopbackServer server(Answer(test::HttpAnswer(302, "", "Location: /elsewhere\r\n")));
  HttpClient client;
  auto fetched = Fetch(client, {server.Url("/")});
  ASSERT_TRUE(fetched.delivered);
  EXPECT_EQ(fetched.response.error, HttpError::None);
  EXPECT_EQ(fetched.response.status, 302);
  EXPECT_FALSE(fetched.response.Ok());
  // The answer closes its connection, so following the redirect would need a second one and raise
  // this count to 2.
  EXPECT_EQ(server.ConnectionCount(), 1);
}

TEST(HttpClient, AChunkedAnswerWithinTheCapIsReassembled) {
  // Two chunks of 5 and 6 bytes, the second starting with the space, make the 11 bytes of "hello
  // world". The chunk of size 0 ends the body.
  LoopbackServer server(Answer(
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n"));
  HttpClient client;
  auto fetched = Fetch(client, {server.Url("/")});
  EXPECT_EQ(fetched.response.error, HttpError::None) << fetched.response.errorText;
  EXPECT_EQ(fetched.response.body, "hello world");
}

TEST(HttpClient, ARefusedConnectionIsAConnectionError) {
  // Bind a port and never listen on it: connecting is refused.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port field asks the kernel to choose a free port, which getsockname reads back
  // below for the URL.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  HttpClient client;
  auto fetched = Fetch(client, {url});
  // The socket stays bound until the fetch is over, so no other process can take the port and
  // start listening on it.
  close(fd);
  EXPECT_EQ(fetched.response.error, HttpError::Connection) << HttpErrorName(fetched.response.error);
  // No answer was received, so the status stays 0 and the only details are in the error text.
  EXPECT_EQ(fetched.response.status, 0);
  EXPECT_FALSE(fetched.response.errorText.empty());
}

TEST(HttpClient, AnUnresolvableHostIsAConnectionError) {
  HttpClient client;
  // .invalid never resolves (RFC 6761).
  auto fetched = Fetch(client, {"http://kelvash-time.invalid/"});
  ASSERT_TRUE(fetched.delivered);
  // How the lookup fails depends on the machine's resolver: it may say no at once or stay silent
  // until time runs out, so both errors are accepted.
  EXPECT_TRUE(fetched.response.error == HttpError::Connection || fetched.response.error == HttpError::Timeout)
      << HttpErrorName(fetched.response.error);
  EXPECT_LT(fetched.wallSeconds, 3.0 + 1.5);
}

TEST(HttpClient, AnInvalidUrlIsReportedThroughTheCallbackNotAtOnce) {
  HttpClient client;
  bool called = false;
  HttpResponse got;
  client.Get({"ftp://example/"}, [&](const HttpResponse& r) {
    called = true;
    got = r;
  });
  // Get has returned by now, so a callback made directly from inside it would already have set the
  // flag.
  EXPECT_FALSE(called);
  // Polls as a game loop would, ending as soon as the callback has run. The limit of 5000 rounds
  // keeps a lost callback from hanging the test.
  for (int i = 0; i < 5000 && !called; ++i) {
    client.DeliverCompleted();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(called);
  EXPECT_EQ(got.error, HttpError::InvalidUrl);
}

TEST(HttpClient, CallbacksRunOnlyInsideDeliverCompletedOnTheCallingThread) {
  LoopbackServer server(Answer(test::HttpAnswer(200, "{}")));
  HttpClient client;
  bool called = false;
  std::thread::id callbackThread;
  client.Get({server.Url("/")}, [&](const HttpResponse&) {
    called = true;
    callbackThread = std::this_thread::get_id();
  });
  EXPECT_EQ(client.PendingCount(), 1u);
  // The answer is instant; give the worker ample time to finish before delivering.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The wait passes without a DeliverCompleted call, so a finished request must stay undelivered
  // however long ago its answer came in.
  EXPECT_FALSE(called);
  size_t delivered = 0;
  for (int i = 0; i < 5000 && !called; ++i) {
    // The return value counts the callbacks run by this call. Rounds that come too early add 0, so
    // the total must be exactly 1.
    delivered += client.DeliverCompleted();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(called);
  EXPECT_EQ(delivered, 1u);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  // A request counts as pending from Get until its callback has run, and a further call finds
  // nothing left to deliver.
  EXPECT_EQ(client.PendingCount(), 0u);
  EXPECT_EQ(client.DeliverCompleted(), 0u);
}

TEST(HttpClient, ACancelledRequestNeverCallsBack) {
  LoopbackServer server([](LoopbackServer::Connection& c) {
    // The server never answers, which keeps the request open. Sleep returns false once the server
    // stops, so the loop ends and the destructor can join this thread.
    while (c.Sleep(1000)) {}
  });
  HttpClient client;
  bool called = false;
  auto id = client.Get({server.Url("/"), 2.0}, [&](const HttpResponse&) { called = true; });
  // The pause gives the request time to get under way, so that Cancel meets work in progress and
  // not just a queued entry.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  client.Cancel(id);
  // Cancel takes the request off the count at once, with no DeliverCompleted call in between.
  EXPECT_EQ(client.PendingCount(), 0u);
  for (int i = 0; i < 50; ++i) {
    client.DeliverCompleted();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(called);
}

TEST(HttpClient, DestroyingTheClientMidRequestCancelsItWithinTheDeadline) {
  LoopbackServer server([](LoopbackServer::Connection& c) {
    while (c.Sleep(1000)) {}
  });
  bool called = false;
  const double deadline = 3.0;
  // This and the flag live outside the block, because the client's destructor runs at the closing
  // brace: a callback made from there would still have a valid flag to set, and the measured time
  // covers the whole shutdown.
  std::chrono::steady_clock::time_point destroyStart;
  {
    HttpClient client;
    client.Get({server.Url("/"), deadline}, [&](const HttpResponse&) { called = true; });
    client.Get({server.Url("/other"), deadline}, [&](const HttpResponse&) { called = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    destroyStart = std::chrono::steady_clock::now();
  }
  const double destroySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - destroyStart).count();
  EXPECT_FALSE(called);
  // Both requests are still unanswered, so finishing under 3 seconds shows that the destructor
  // interrupts them and does not sit out their time limits.
  EXPECT_LT(destroySeconds, deadline);
}

TEST(HttpClient, AThrowingCallbackIsLoggedAndTheClientCarriesOn) {
  LoopbackServer server(Answer(test::HttpAnswer(200, "{}")));
  LogCapture log;
  HttpClient client;
  client.Get({server.Url("/")}, [](const HttpResponse&) { throw std::runtime_error("callback blew up"); });
  // The callback throws and sets no flag, so the end is seen from the pending count: a request
  // whose callback threw must still leave it.
  for (int i = 0; i < 5000 && client.PendingCount() > 0; ++i) {
    EXPECT_NO_THROW(client.DeliverCompleted());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(log.Contains("callback blew up"));
  EXPECT_TRUE(Fetch(client, {server.Url("/")}).response.Ok());
}

}  // namespace
}  // namespace engine
