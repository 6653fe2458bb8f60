// The trusted clock against time services that stay silent, drip, flood or answer
// nonsense. Every attempt must end by its deadline on the steady clock (checked
// with a margin: a correctness bound, not a speed figure), nothing beyond the
// body cap is buffered, and the chain falls through to the next source.
// The three clocks run side by side in one world, so the slow cases overlap.
#include <gtest/gtest.h>

#include "DateTimeClockRig.h"
#include "DateTimeTestServer.h"
#include "game/progression/date_time_check/DateTimeOnline.h"

namespace Kelvash::DateTimeCheck::test {
namespace {

using Clock = TimeServiceServer::Clock;
using engine::LogLevel;

constexpr double kDeadline = DateTimeOnline::TIMEOUT;
constexpr double kMargin = 1.5;
constexpr uint64_t kHugeBody = 100ull * 1024 * 1024;

TimeServiceServer::Behaviour Silent() {
  return [](TimeServiceServer::Connection& c, int) {
    while (c.Sleep(1000)) {}
  };
}

TimeServiceServer::Behaviour DrippingOneByteEveryTwoSeconds() {
  return [](TimeServiceServer::Connection& c, int) {
    if (!c.ReadRequestHead()) return;
    if (!c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n")) return;
    while (c.Send("{") && c.Sleep(2000)) {}
  };
}

TimeServiceServer::Behaviour HundredMegabytes() {
  return [](TimeServiceServer::Connection& c, int) {
    if (!c.ReadRequestHead()) return;
    if (!c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kHugeBody) + "\r\n\r\n")) return;
    const std::string block(64 * 1024, ' ');
    for (uint64_t done = 0; done < kHugeBody && c.Send(block); done += block.size()) {}
  };
}

std::string Deep(size_t depth) {
  return "{\"utc_datetime\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

struct Hostile {
  const char* name;
  TimeServiceServer::Behaviour behaviour;
  int attempts;  // connections the clock makes to it
};

// Seconds between consecutive moments, each of which must stay within one deadline.
void ExpectEachAttemptWithinItsDeadline(const std::vector<Clock::time_point>& moments, const char* what) {
  for (size_t i = 1; i < moments.size(); ++i) {
    const double seconds = std::chrono::duration<double>(moments[i] - moments[i - 1]).count();
    EXPECT_LT(seconds, kDeadline + kMargin) << what << ", attempt " << i;
  }
}

TEST(DateTimeHostileServers, EveryAttemptEndsByItsDeadlineAndTheChainFallsThroughToTheBootReference) {
  // Pairs of services for three clocks: {first, second}.
  const Hostile pairs[3][2] = {
      {{"Silent", Silent(), 3}, {"HundredMegabytes", HundredMegabytes(), 3}},
      {{"Dripping", DrippingOneByteEveryTwoSeconds(), 3},
       {"HundredThousandDeep", Answering(200, Deep(100000)), 3}},  // past the cap: a transfer failure
      {{"ThirtyThousandDeep", Answering(200, Deep(30000)), 1},     // within the cap: the parser refuses it
       {"AbsurdDate", Answering(200, R"({"currentDateTime": "275760-09-13T00:00:00Z"})"), 1}},
  };
  std::vector<std::unique_ptr<TimeServiceServer>> servers;
  for (const auto& pair : pairs)
    for (const Hostile& h : pair) servers.push_back(std::make_unique<TimeServiceServer>(h.behaviour));

  ClockRig rig;
  rig.StoreReference(At(), 5000);
  rig.Boot->Seconds = 5600;
  rig.SaveStore.Initialize();
  std::vector<std::unique_ptr<DateTimeManager>> clocks;
  for (size_t i = 0; i < 3; ++i) {
    clocks.push_back(rig.MakeClock(Services(servers[2 * i]->Url(), servers[2 * i + 1]->Url())));
  }
  const auto started = Clock::now();
  for (auto& clock : clocks) clock->Initialize();

  std::vector<Clock::time_point> settledAt(3);
  std::vector<DateTime> settledTime(3);
  const auto giveUp = started + std::chrono::seconds(60);
  for (size_t done = 0; done < 3 && Clock::now() < giveUp;) {
    rig.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    done = 0;
    for (size_t i = 0; i < 3; ++i) {
      if (clocks[i]->IsTimeValidate() && settledAt[i] == Clock::time_point{}) {
        settledAt[i] = Clock::now();
        settledTime[i] = clocks[i]->GetDateTime();  // before it starts to advance
      }
      if (clocks[i]->IsTimeValidate()) ++done;
    }
  }

  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(std::string(pairs[i][0].name) + " then " + pairs[i][1].name);
    ASSERT_TRUE(clocks[i]->IsTimeValidate());
    EXPECT_EQ(Save::DateTimeText::Format(settledTime[i]), Save::DateTimeText::Format(At(600)))
        << "settled by the boot reference, 600 s after it";
    EXPECT_FALSE(clocks[i]->IsTimeOnline());
    EXPECT_EQ(clocks[i]->IndexActive(), 2);

    // The attempts follow each other: from the start to the first connection, each
    // connection to the next, and the last to the settlement, none exceeds a deadline.
    std::vector<Clock::time_point> moments{started};
    for (int s = 0; s < 2; ++s) {
      const auto& server = *servers[2 * i + s];
      EXPECT_EQ(server.ConnectionCount(), pairs[i][s].attempts) << pairs[i][s].name;
      for (const auto& t : server.AcceptTimes()) moments.push_back(t);
    }
    moments.push_back(settledAt[i]);
    ExpectEachAttemptWithinItsDeadline(moments, pairs[i][0].name);
  }

  EXPECT_LT(servers[1]->BytesSent(), kHugeBody) << "the clock stopped reading at the cap";
  EXPECT_EQ(rig.Logs.Count(LogLevel::Info, "no complete answer within 3.0 s"), 6u);
  EXPECT_EQ(rig.Logs.Count(LogLevel::Info, "answer larger than 65536 bytes"), 6u);
  EXPECT_EQ(rig.Logs.Count(LogLevel::Error, "TimeOnline: Result parse is null! String result: {\"utc_datetime\":[[["),
            1u);
  EXPECT_EQ(rig.Logs.Count(LogLevel::Exception, "TimeOnline: Format Exception Parse Date."), 1u);
  for (const auto& entry : rig.Logs.Entries()) {
    EXPECT_LE(entry.message.size(), DateTimeOnline::MAX_BODY_BYTES + 200) << "no log line carries more than the cap";
  }
}

}  // namespace
}  // namespace Kelvash::DateTimeCheck::test
