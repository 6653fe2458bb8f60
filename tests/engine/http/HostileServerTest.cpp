// Servers that never answer, answer too slowly or answer too much. Every request
// must end by its deadline (checked on the steady clock with a margin: a
// correctness bound, not a speed figure) and never buffer more than its cap.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "FetchHelper.h"
#include "tests/support/LoopbackServer.h"
#include "engine/http/HttpClient.h"
#include "engine/storage/SafeJson.h"

namespace engine {
namespace {

using test::LoopbackServer;

constexpr double kDeadline = 3.0;  // what the trusted clock asks for
// Added to the deadline for scheduling delays, so a request may take up to 4.5 s before a test
// fails.
constexpr double kMargin = 1.5;
constexpr size_t kCap = 64 * 1024;
// 1600 times the cap, so a client that read everything would stand out clearly in the count of
// sent bytes.
constexpr uint64_t kHugeBody = 100ull * 1024 * 1024;

// One row of the table: how a server misbehaves and which error the client must report for it.
struct HostileCase {
  const char* name;
  HttpError expected;
  // The connection handler; adds every byte it manages to send to `sent`.
  std::function<void(LoopbackServer::Connection&, std::atomic<uint64_t>& sent)> behave;
};

// Counts a block only once Send has succeeded, and returns false so that handlers stop when the
// client has gone.
bool SendCounted(LoopbackServer::Connection& c, std::string_view data, std::atomic<uint64_t>& sent) {
  if (!c.Send(data)) return false;
  sent += data.size();
  return true;
}

// Streams `total` bytes of filler (as chunks when `chunked`) until the client goes away.
void Stream(LoopbackServer::Connection& c, std::atomic<uint64_t>& sent, bool chunked) {
  const std::string block(64 * 1024, 'x');
  char size[32];
  // A chunk header is the length in hexadecimal: 65536 bytes is written as "10000" followed by
  // CRLF.
  std::snprintf(size, sizeof size, "%zx\r\n", block.size());
  for (uint64_t done = 0; done < kHugeBody; done += block.size()) {
    if (chunked && !SendCounted(c, size, sent)) return;
    if (!SendCounted(c, block, sent)) return;
    if (chunked && !SendCounted(c, "\r\n", sent)) return;
  }
}

const HostileCase kHostileCases[] = {
    {"Silence", HttpError::Timeout,
     [](LoopbackServer::Connection& c, std::atomic<uint64_t>&) {
       // Accepts the connection and sends nothing at all, so only the client's own deadline can
       // end the request.
       while (c.Sleep(1000)) {}
     }},
    {"HeadDrippedFasterThanAnyReadTimeout", HttpError::Timeout,
     [](LoopbackServer::Connection& c, std::atomic<uint64_t>& sent) {
       if (!c.ReadRequestHead()) return;
       // The header line is never finished. At 200 ms a byte, its 1025 bytes would take about 205
       // s, and as each byte arrives quickly, a timeout restarted by every read would not fire;
       // only a limit on the whole request does.
       const std::string head = "HTTP/1.1 200 OK\r\nX-Slow: " + std::string(1000, 'z');
       for (char ch : head) {
         if (!SendCounted(c, std::string_view(&ch, 1), sent) || !c.Sleep(200)) return;
       }
     }},
    {"BodyDrippedOneByteEveryTwoSeconds", HttpError::Timeout,
     [](LoopbackServer::Connection& c, std::atomic<uint64_t>& sent) {
       if (!c.ReadRequestHead()) return;
       if (!SendCounted(c, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n", sent)) return;
       // Two seconds apart, only about two of the promised 1000 bytes arrive within the 3 s
       // deadline.
       while (SendCounted(c, "{", sent) && c.Sleep(2000)) {}
     }},
    {"HundredMegabytesWithContentLength", HttpError::TooLarge,
     [](LoopbackServer::Connection& c, std::atomic<uint64_t>& sent) {
       if (!c.ReadRequestHead()) return;
       // The size is announced up front, so the client can refuse it from the header alone.
       if (!SendCounted(c, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kHugeBody) + "\r\n\r\n", sent)) return;
       Stream(c, sent, false);
     }},
    {"HundredMegabytesChunked", HttpError::TooLarge,
     [](LoopbackServer::Connection& c, std::atomic<uint64_t>& sent) {
       if (!c.ReadRequestHead()) return;
       // No total size is given, so the cap has to be applied to the bytes as they come in.
       if (!SendCounted(c, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", sent)) return;
       Stream(c, sent, true);
     }},
    {"HundredMegabytesUntilClose", HttpError::TooLarge,
     [](LoopbackServer::Connection& c, std::atomic<uint64_t>& sent) {
       if (!c.ReadRequestHead()) return;
       // With neither a length nor chunks, the body lasts until the connection closes, and again
       // only counting can stop it.
       if (!SendCounted(c, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", sent)) return;
       Stream(c, sent, false);
     }},
    {"ClosesWithoutAnswering", HttpError::Connection,
     [](LoopbackServer::Connection& c, std::atomic<uint64_t>&) { c.ReadRequestHead(); }},
    {"AnswersGarbage", HttpError::Connection,
     [](LoopbackServer::Connection& c, std::atomic<uint64_t>& sent) {
       // The reply has no HTTP status line, which must be reported as a connection failure and not
       // as an empty answer.
       if (c.ReadRequestHead()) SendCounted(c, "SSH-2.0-OpenSSH_9.2\r\n\r\n", sent);
     }},
};

TEST(HostileServers, EveryRequestEndsByItsDeadlineAndBuffersAtMostTheCap) {
  // All servers are asked at once, through one client, as a busy start-up would.
  const size_t count = std::size(kHostileCases);
  // Atomics cannot be moved, and the handlers keep raw pointers to them, so each has its own
  // allocation that stays put as the vector grows. Declared before the servers, the counters are
  // also destroyed after them.
  std::vector<std::unique_ptr<std::atomic<uint64_t>>> sent;
  std::vector<std::unique_ptr<LoopbackServer>> servers;
  std::vector<HttpRequest> requests;
  for (const HostileCase& c : kHostileCases) {
    sent.push_back(std::make_unique<std::atomic<uint64_t>>(0));
    auto* counter = sent.back().get();
    auto behave = c.behave;
    servers.push_back(std::make_unique<LoopbackServer>(
        [behave, counter](LoopbackServer::Connection& connection) { behave(connection, *counter); }));
    requests.push_back({servers.back()->Url("/api/json/utc/now"), kDeadline, kCap});
  }

  HttpClient client;
  // The helper's default limit of 30 s is far beyond the 3 s deadline, so an undelivered result
  // means the client itself failed to finish.
  auto results = test::FetchAll(client, requests);
  for (size_t i = 0; i < count; ++i) {
    const HostileCase& c = kHostileCases[i];
    const auto& r = results[i];
    SCOPED_TRACE(c.name);
    // Stops the test here, because the fields below mean nothing if the callback never ran.
    ASSERT_TRUE(r.delivered);
    EXPECT_EQ(r.response.error, c.expected)
        << HttpErrorName(r.response.error) << " (" << r.response.errorText << ")";
    EXPECT_LT(r.wallSeconds, kDeadline + kMargin);
    // The client's own measurement has to meet the same limit as the caller's.
    EXPECT_LT(r.response.elapsedSeconds, kDeadline + kMargin);
    EXPECT_LE(r.response.body.size(), kCap);
    EXPECT_FALSE(r.response.errorText.empty());
    // Bytes sent may exceed the cap, since socket buffers also take some, so the check is only
    // that the server was cut off before the end.
    EXPECT_LT(sent[i]->load(), kHugeBody) << "the client stopped reading long before the end";
  }
}

TEST(HostileServers, AHundredThousandDeepJsonAnswerIsRefusedByTheParserWithoutCrashing) {
  // The text is 200,000 bytes, above the usual 64 KiB cap but well below the 1 MiB allowed here.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  LoopbackServer server([&](LoopbackServer::Connection& c) {
    if (c.ReadRequestHead()) c.Send(test::HttpAnswer(200, deep));
  });
  HttpClient client;
  // A cap large enough to let the whole text through, so that the parser is what refuses it.
  auto fetched = test::Fetch(client, {server.Url("/"), kDeadline, 1024 * 1024});
  ASSERT_TRUE(fetched.response.Ok()) << fetched.response.errorText;
  ASSERT_EQ(fetched.response.body.size(), deep.size());
  std::string error;
  EXPECT_FALSE(SafeJson::ParseUntrusted(fetched.response.body, SafeJson::kDefaultMaxDepth, &error).has_value());
  // The message must name the nesting, or a refusal for some other reason would pass too.
  EXPECT_NE(error.find("nested"), std::string::npos) << error;
}

TEST(HostileServers, AbsurdNumbersInAnAnswerNeverBecomeWrappedIntegers) {
  // Each value fails in its own way: far too large, one below the smallest int32, a huge exponent,
  // a fraction. The last is the largest int32 and must be accepted.
  const std::string body =
      R"({"unixtime": 99999999999999999999999999, "raw_offset": -2147483649, "dst_offset": 1e308,)"
      R"( "week_number": 12.5, "day_of_week": 2147483647})";
  LoopbackServer server([&](LoopbackServer::Connection& c) {
    if (c.ReadRequestHead()) c.Send(test::HttpAnswer(200, body));
  });
  HttpClient client;
  auto fetched = test::Fetch(client, {server.Url("/")});
  ASSERT_TRUE(fetched.response.Ok()) << fetched.response.errorText;
  auto json = SafeJson::ParseUntrusted(fetched.response.body);
  ASSERT_TRUE(json.has_value());
  int32_t value = 0;
  // The key "missing" is not in the body, so absence is checked along with bad values.
  for (const char* key : {"unixtime", "raw_offset", "dst_offset", "week_number", "missing"}) {
    EXPECT_FALSE(SafeJson::TryGetInt32(*json, key, value)) << key;
  }
  // Failed reads must leave the output alone, so value still holds its initial zero after five of
  // them.
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(SafeJson::TryGetInt32(*json, "day_of_week", value));
  EXPECT_EQ(value, 2147483647);
}

}  // namespace
}  // namespace engine
