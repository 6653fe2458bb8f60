// The trusted clock's chain against loopback time services: which failures are
// retried, which hand over at once, and what the game ends up with.
#include <gtest/gtest.h>

#include "DateTimeClockRig.h"
#include "DateTimeTestServer.h"
#include "engine/core/Time.h"

namespace Kelvash::DateTimeCheck::test {
namespace {

using engine::LogLevel;

// The first service's answer carries a fraction of .250, which must survive as At(0.25). The
// second has no seconds at all and must still parse, as exactly At(). Both hold an extra member
// that the clock has to ignore.
constexpr const char* kGoodFirst = R"({"utc_datetime": "2026-03-01T10:00:00.250+00:00", "unixtime": 1772359200})";
constexpr const char* kGoodSecond = R"({"$id": "1", "currentDateTime": "2026-03-01T10:00Z"})";

// A transfer that never yields a usable answer: the connection drops or the status is an error.
struct TransferFailure {
  const char* name;
  TimeServiceServer::Behaviour behaviour;
  const char* logged;  // part of each "TimeOnline: Error download:" message
  // Found by GoogleTest through argument lookup, so a failing case is reported by its name.
  friend void PrintTo(const TransferFailure& c, std::ostream* os) { *os << c.name; }
};

class ClockTransferFailures : public ::testing::TestWithParam<TransferFailure> {};

// Both services fail in the same way, so the clock walks its whole chain: three attempts at each
// service, then the boot reference, which is absent, then the device clock.
TEST_P(ClockTransferFailures, AreRetriedThreeTimesPerServiceThenTheBootClockAndTheDeviceClockAreAsked) {
  TimeServiceServer first(GetParam().behaviour);
  TimeServiceServer second(GetParam().behaviour);
  ClockRig rig;
  rig.Boot->Seconds = 1000;  // readable, but a fresh install has no reference
  rig.Start(Services(first.Url(), second.Url()));
  ASSERT_TRUE(rig.RunUntilValidated());

  EXPECT_EQ(first.ConnectionCount(), 3);
  EXPECT_EQ(second.ConnectionCount(), 3);
  // Each failed transfer is told at info level; the fall-back once, as a warning.
  EXPECT_EQ(rig.Logs.Count(LogLevel::Info, "TimeOnline: Error download:"), 6u);
  // Three attempts at two services make six messages. For HangUp the text equals the general
  // prefix; for ServerError it also pins the HTTP status.
  EXPECT_EQ(rig.Logs.Count(LogLevel::Info, GetParam().logged), 6u);
  EXPECT_EQ(rig.Logs.Count(LogLevel::Error), 0u);
  EXPECT_EQ(rig.Logs.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(rig.Logs.Count(LogLevel::Warning, "Trusted clock: no time service answered; the device clock is used"), 1u);
  // DeviceNow is a fixed value 400 days after the services' time, so equality shows which source
  // won. It holds exactly because the run stops in the frame that validates the clock, before the
  // time advances.
  EXPECT_EQ(rig.Clock->GetDateTime(), rig.DeviceNow);
  EXPECT_FALSE(rig.Clock->IsTimeOnline());
  // The index follows the chain: 1 is the second service, 2 the boot reference and 3 the device
  // clock.
  EXPECT_EQ(rig.Clock->IndexActive(), 3);
  EXPECT_EQ(rig.Settlements, 1);
  EXPECT_FALSE(rig.Record().DateTimeDatas.has_value()) << "only an online success saves a reference";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClockTransferFailures,
                         ::testing::Values(TransferFailure{"HangUp", HangingUp(), "TimeOnline: Error download:"},
                                           TransferFailure{"ServerError", Answering(500, R"({"error":"busy"})"),
                                                           "TimeOnline: Error download:HTTP status 500"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A complete answer with status 200 whose content gives no time.
struct ContentFailure {
  const char* name;
  int status;
  const char* body;
  LogLevel level;
  const char* logged;  // empty: no message at all
  friend void PrintTo(const ContentFailure& c, std::ostream* os) { *os << c.name; }
};

class ClockContentFailures : public ::testing::TestWithParam<ContentFailure> {};

// Asking again would bring the same content, so one connection per service is expected, in
// contrast to the three for a failed transfer.
TEST_P(ClockContentFailures, AreNotRetriedAndTheSecondServiceIsAskedAtOnce) {
  const ContentFailure& c = GetParam();
  TimeServiceServer first(Answering(c.status, c.body));
  TimeServiceServer second(Answering(200, kGoodSecond));
  ClockRig rig;
  rig.Boot->Seconds = 4321.5;
  rig.Start(Services(first.Url(), second.Url()));
  ASSERT_TRUE(rig.RunUntilValidated());

  EXPECT_EQ(first.ConnectionCount(), 1);
  EXPECT_EQ(second.ConnectionCount(), 1);
  // EmptyBody has no text to look for; the sum below then demands that no error or exception was
  // logged at all.
  if (*c.logged) {
    EXPECT_EQ(rig.Logs.Count(c.level, c.logged), 1u);
  }
  // Adding both levels shows that the failure is reported once and that the second service's good
  // answer adds no entry.
  EXPECT_EQ(rig.Logs.Count(LogLevel::Error) + rig.Logs.Count(LogLevel::Exception), *c.logged ? 1u : 0u);
  EXPECT_EQ(rig.Clock->GetDateTime(), At());
  EXPECT_TRUE(rig.Clock->IsTimeOnline());
  EXPECT_EQ(rig.Clock->IndexActive(), 1);
}

// Bodies that are not a JSON object and an error member are logged as errors; a missing or
// unreadable date is logged as an exception. MemberMissing holds a valid date under datetime, but
// the first service is configured to read utc_datetime.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ClockContentFailures,
    ::testing::Values(
        ContentFailure{"ErrorMember", 200, R"({"error": "unknown location"})", LogLevel::Error,
                       "TimeOnline: Error download:unknown location"},
        ContentFailure{"NotJson", 200, "<html>busy</html>", LogLevel::Error,
                       "TimeOnline: Result parse is null! String result: <html>busy</html>"},
        ContentFailure{"JsonButNotAnObject", 200, "[1, 2]", LogLevel::Error,
                       "TimeOnline: Result parse is null! String result: [1, 2]"},
        ContentFailure{"MemberMissing", 200, R"({"datetime": "2026-03-01T10:00:00Z"})", LogLevel::Exception,
                       R"(TimeOnline: Format Exception Parse Date. String data: {"datetime": "2026-03-01T10:00:00Z"})"
                       " and string for parse utc_datetime"},
        ContentFailure{"MemberNotADate", 200, R"({"utc_datetime": "soon"})", LogLevel::Exception,
                       "and string for parse utc_datetime"},
        ContentFailure{"EmptyBody", 200, "", LogLevel::Error, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The first service answers, so the second is never contacted. The reference pairs the online time
// with the boot clock's reading at that moment, which lets a later offline run work out the time
// from the difference.
TEST(DateTimeManager, AnOnlineSuccessSettlesTheTimeAndSavesTheBootReference) {
  TimeServiceServer first(Answering(200, kGoodFirst));
  TimeServiceServer second(Answering(200, kGoodSecond));
  ClockRig rig;
  rig.Boot->Seconds = 7200.5;
  rig.Start(Services(first.Url(), second.Url()));
  ASSERT_TRUE(rig.RunUntilValidated());

  EXPECT_EQ(rig.Clock->GetDateTime().Ticks, At(0.25).Ticks);
  EXPECT_TRUE(rig.Clock->IsTimeOnline());
  EXPECT_EQ(second.ConnectionCount(), 0);
  ASSERT_TRUE(rig.Record().DateTimeDatas.has_value());
  ASSERT_EQ(rig.Record().DateTimeDatas->Size(), 1u);
  const std::string* saved = rig.Record().DateTimeDatas->Find("DateTimeSystemUnasleep");
  ASSERT_NE(saved, nullptr);
  // The fraction is written without its trailing zero, so .250 is stored as .25.
  EXPECT_EQ(*saved, R"({"DateTime":"2026-03-01T10:00:00.25Z","Unasleep":7200.5})");
  // Frame ticks the save manager after the engine step, so the write is done by the time
  // RunUntilValidated returns.
  EXPECT_NE(rig.Store.GetString("LocalSaveDatas").find("DateTimeSystemUnasleep"), std::string::npos)
      << "the reference reaches the store at the next tick";
}

// 13:30 at +03:00 is 10:30 UTC, 30 * 60 = 1800 seconds after At(). The saved reference must hold
// the converted time too, not the zoned one.
TEST(DateTimeManager, AZonedAnswerFromTheSecondServiceIsConvertedToUtc) {
  TimeServiceServer first(HangingUp());
  TimeServiceServer second(Answering(200, R"({"currentDateTime": "2026-03-01T13:30:00+03:00"})"));
  ClockRig rig;
  rig.Boot->Seconds = 50;
  rig.Start(Services(first.Url(), second.Url()));
  ASSERT_TRUE(rig.RunUntilValidated());

  EXPECT_EQ(first.ConnectionCount(), 3);
  EXPECT_EQ(rig.Clock->GetDateTime(), At(30 * 60));
  EXPECT_TRUE(rig.Clock->IsTimeOnline());
  const std::string* saved = rig.Record().DateTimeDatas->Find("DateTimeSystemUnasleep");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(*saved, R"({"DateTime":"2026-03-01T10:30:00Z","Unasleep":50.0})");
}

// One offline start: the reference left by an earlier run, the boot clock's present reading and
// the source that should win.
struct BootCase {
  const char* name;
  std::string reference;  // stored text; empty: none stored
  double bootNow;
  bool fromReference;     // else the device clock
  double expectedOffset;  // seconds after At() when fromReference
  friend void PrintTo(const BootCase& c, std::ostream* os) { *os << c.name; }
};

class ClockBootReference : public ::testing::TestWithParam<BootCase> {};

// Both services hang up, so the result depends on the reference and the boot clock alone.
TEST_P(ClockBootReference, MeasuresTheTimeSinceTheLastOnlineReadingOrHandsOverToTheDeviceClock) {
  const BootCase& c = GetParam();
  TimeServiceServer first(HangingUp());
  TimeServiceServer second(HangingUp());
  ClockRig rig;
  // Must come before Start, which initialises the save manager from the same store; a reference
  // written later would not be seen by this clock.
  if (!c.reference.empty()) rig.StoreReference(c.reference);
  const std::string storedBefore = rig.Store.GetString("LocalSaveDatas");
  rig.Boot->Seconds = c.bootNow;
  rig.Start(Services(first.Url(), second.Url()));
  ASSERT_TRUE(rig.RunUntilValidated());

  // With a usable reference the time is its DateTime plus the growth of the boot clock: 5600 -
  // 5000 puts it 600 seconds after At().
  EXPECT_EQ(rig.Clock->GetDateTime(), c.fromReference ? At(c.expectedOffset) : rig.DeviceNow);
  EXPECT_FALSE(rig.Clock->IsTimeOnline());
  EXPECT_EQ(rig.Clock->IndexActive(), c.fromReference ? 2 : 3);
  EXPECT_EQ(rig.Settlements, 1);
  EXPECT_EQ(rig.Store.GetString("LocalSaveDatas"), storedBefore) << "the boot clock never saves a reference";
}

// Says that the boot clock read 5000 seconds at the moment At().
const std::string kReference = R"({"DateTime":"2026-03-01T10:00:00Z","Unasleep":5000.0})";

// An unchanged boot clock is still valid and gives an offset of 0. A reading of 300 lies below the
// stored 5000, so the device has restarted and the difference means nothing. The remaining rows
// break either the boot reading or the stored text, and each ends at the device clock.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockBootReference,
    ::testing::Values(
        BootCase{"TenMinutesLater", kReference, 5600, true, 600},
        BootCase{"SameMoment", kReference, 5000, true, 0},
        BootCase{"RestartedSinceTheReference", kReference, 300, false, 0},
        BootCase{"BootClockUnreadable", kReference, -1, false, 0},
        BootCase{"NoReference", "", 5600, false, 0},
        BootCase{"ZeroDateTime", R"({"DateTime":"0001-01-01T00:00:00","Unasleep":5000.0})", 5600, false, 0},
        BootCase{"NegativeUnasleep", R"({"DateTime":"2026-03-01T10:00:00Z","Unasleep":-1.0})", 5600, false, 0},
        BootCase{"UnreadableReference", R"({"DateTime":12,"Unasleep":"x"})", 5600, false, 0},
        BootCase{"NotJson", "not json", 5600, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The date is an array where text is expected. The log is checked before any frame runs, which
// pins the reading of the reference to Start; the bad record must not keep the clock from
// settling.
TEST(DateTimeManager, AnUnreadableReferenceIsLoggedAndTreatedAsFresh) {
  TimeServiceServer first(HangingUp());
  TimeServiceServer second(HangingUp());
  ClockRig rig;
  rig.StoreReference("{\"DateTime\": [\"2026\"]}");
  rig.Boot->Seconds = 5600;
  rig.Start(Services(first.Url(), second.Url()));
  EXPECT_EQ(rig.Logs.Count(LogLevel::Exception, "DateTimeUnasleepData"), 1u);
  ASSERT_TRUE(rig.RunUntilValidated());
  EXPECT_EQ(rig.Clock->GetDateTime(), rig.DeviceNow);
}

// A configuration without services is a normal offline setup, so it is told at info level. The
// warning is kept for services that were asked and failed.
TEST(DateTimeManager, AnOfflineClockTakesTheDeviceClockWithoutAWarning) {
  ClockRig rig;
  rig.Start(TimeServicesConfig{});
  ASSERT_TRUE(rig.RunUntilValidated());
  EXPECT_EQ(rig.Clock->GetDateTime(), rig.DeviceNow);
  EXPECT_EQ(rig.Logs.Count(LogLevel::Warning), 0u);
  EXPECT_EQ(rig.Logs.Count(LogLevel::Info, "Trusted clock: offline; the device clock is used"), 1u);
}

// Covers the time on both sides of validation: the device's time before it, then the trusted time,
// which advances with real frame time even while game time is paused.
TEST(DateTimeManager, TheTrustedTimeStandsStillUntilValidatedThenAdvancesInRealSecondsUnderATimeScaleOfZero) {
  // The answer comes after a pause, so the clock spends frames unvalidated first.
  TimeServiceServer first([](TimeServiceServer::Connection& c, int) {
    if (c.ReadRequestHead() && c.Sleep(200)) c.Send(HttpAnswer(200, R"({"utc_datetime": "2026-03-01T10:00:00Z"})"));
  });
  ClockRig rig;
  // One server fills both places; its answer has the member that the first place reads, so the
  // second is not needed.
  rig.Start(Services(first.Url(), first.Url()));
  int unvalidatedFrames = 0;
  // The frame limit keeps a clock that never settles from hanging the test; the assertion after
  // the loop then reports it.
  while (!rig.Clock->IsTimeValidate() && unvalidatedFrames < 20000) {
    EXPECT_EQ(rig.Clock->GetDateTime(), rig.DeviceNow);
    rig.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++unvalidatedFrames;
  }
  ASSERT_TRUE(rig.Clock->IsTimeValidate());
  EXPECT_GT(unvalidatedFrames, 1);
  EXPECT_EQ(rig.Clock->GetDateTime(), At());

  // The time scale is global to the engine, so it is put back before the checks and cannot leak
  // into later tests.
  const float scaleBefore = engine::Time::TimeScale();
  engine::Time::SetTimeScale(0);
  const double scaledBefore = engine::Time::TimeAsDouble();
  for (int i = 0; i < 50; ++i) rig.Frame(0.02f);
  engine::Time::SetTimeScale(scaleBefore);

  EXPECT_EQ(engine::Time::TimeAsDouble(), scaledBefore) << "game time was paused";
  // 50 frames of 0.02 s make 1 second. The tolerance absorbs the rounding of the float step.
  EXPECT_NEAR(rig.Clock->GetDateTime().SecondsSince(At()), 1.0, 1e-4);
  // At() is 10:00, so taking off ten hours gives midnight: GetDate drops the time of day.
  EXPECT_EQ(rig.Clock->GetDate(), DateTime::FromTicksUtc(At().Ticks - 10 * 3600 * DateTime::TicksPerSecond));
}

}  // namespace
}  // namespace Kelvash::DateTimeCheck::test
