// How an online source reads a service's answer: zones, and the nonsense a
// hostile or broken service may send. Answers are handed to the source directly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "DateTimeClockRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"
#include "game/progression/date_time_check/DateTimeOnline.h"
#include "game/progression/date_time_check/OnlineDateTimeText.h"

namespace Kelvash::DateTimeCheck {
namespace {

using engine::LogLevel;
using Save::DateTime;

// An impossible field fails the calling test through EXPECT_TRUE, so a mistyped expectation can't
// pass as a default value. The fraction counts ticks of 100 ns: .123456 s is 1234560.
DateTime Utc(int y, int mo, int d, int h, int mi, int s, int64_t fraction = 0) {
  DateTime t;
  EXPECT_TRUE(DateTime::TryFromFields(y, mo, d, h, mi, s, fraction, Save::DateTimeKind::Utc, t));
  return t;
}

// The two delegates count into this, so a test can tell one report from none, from two, or from a
// success and a failure together.
struct Outcome {
  int successes = 0;
  int failures = 0;
};

// One source with a loopback address it never gets to ask.
struct SourceRig {
  // Both delegates capture this, so a rig must stay where it was built. The source is handed http
  // and the engine's routines, which is why both are declared before it: they are built first and
  // destroyed after it.
  explicit SourceRig(bool assumeUtc = false)
      : source({"http://127.0.0.1:9/", "utc_datetime", "error", assumeUtc}, http, engine.Routines()) {
    source.OnSuccessTimeUpdate = engine::Delegate<void()>::FromLambda(this, "ok", [this] { ++outcome.successes; });
    source.OnFailTimeUpdate = engine::Delegate<void()>::FromLambda(this, "fail", [this] { ++outcome.failures; });
  }
  test::QuietConsole quiet;
  engine::LogCapture logs;
  engine::Engine engine;
  engine::HttpClient http;
  DateTimeOnline source;
  Outcome outcome;
};

struct ZoneCase {
  const char* text;
  DateTime expected;
};

// An offset is subtracted to reach UTC, also across a month's end: 13:30 at +03:30 is 10:00, and
// 22:00 on 28 February at -12:00 is 10:00 on 1 March. Seven fraction digits fit exactly, one per
// tick.
TEST(DateTimeOnline, ReadsTheDateTimeMemberInItsZoneAndKeepsItAsUtc) {
  const ZoneCase cases[] = {
      {"2026-03-01T10:00:00Z", Utc(2026, 3, 1, 10, 0, 0)},
      {"2026-03-01T10:00:00.123456+00:00", Utc(2026, 3, 1, 10, 0, 0, 1234560)},
      {"2026-03-01T13:30:00+03:30", Utc(2026, 3, 1, 10, 0, 0)},
      {"2026-02-28T22:00:00-12:00", Utc(2026, 3, 1, 10, 0, 0)},
      {"2026-03-01T10:00Z", Utc(2026, 3, 1, 10, 0, 0)},  // the minute-precision form some services send
      {"2024-02-29T23:59:59.9999999Z", Utc(2024, 2, 29, 23, 59, 59, 9999999)},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh rig per case starts the counters at zero and the source without a time, so no case
    // can pass on the result of an earlier one.
    SourceRig rig;
    rig.source.DownloadComplite(std::string(R"({"utc_datetime": ")") + c.text + "\"}");
    EXPECT_EQ(rig.outcome.successes, 1);
    EXPECT_EQ(rig.outcome.failures, 0);
    EXPECT_TRUE(rig.source.IsUpdateTime());
    EXPECT_EQ(rig.source.DateTime().Ticks, c.expected.Ticks);
    // Kind is checked apart from Ticks: the right instant marked with another kind would still be
    // wrong.
    EXPECT_EQ(rig.source.DateTime().Kind, Save::DateTimeKind::Utc);
  }
}

// Sets TZ for one test and puts it back.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    // The old value is copied into a string because the setenv that follows may invalidate the
    // pointer from getenv. An empty optional means TZ was not set at all, which the destructor
    // restores with unsetenv rather than an empty value.
    if (const char* old = std::getenv("TZ")) _old = old;
    setenv("TZ", zone, 1);
    // The C library caches the zone, so it is told to read TZ again after every change, here and
    // in the destructor.
    tzset();
  }
  ~ScopedZone() {
    if (_old)
      setenv("TZ", _old->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> _old;
};

TEST(DateTimeOnline, ATextWithoutZoneIsDeviceLocalTimeUnlessTheServiceIsSetToWriteUtc) {
  // The sign in a POSIX TZ value is the reverse of the one in a date text: it is what must be
  // added to local time to get UTC, so minus three hours lies east.
  ScopedZone zone("KLV-03:00");  // three hours east of UTC, no daylight saving
  DateTime out;
  // With the flag false, 13:00 is taken as local time and becomes 10:00 UTC; with true the same
  // text stays 13:00 and the device's zone plays no part.
  ASSERT_TRUE(OnlineDateTimeText::TryReadUtc("2026-03-01T13:00:00", false, out));
  EXPECT_EQ(out, Utc(2026, 3, 1, 10, 0, 0));
  ASSERT_TRUE(OnlineDateTimeText::TryReadUtc("2026-03-01T13:00:00", true, out));
  EXPECT_EQ(out, Utc(2026, 3, 1, 13, 0, 0));
  EXPECT_EQ(out.Kind, Save::DateTimeKind::Utc);

  // The same rule once more through a whole source, to show that its assumeUtc setting reaches the
  // reader. The .5 is 5000000 ticks.
  SourceRig rig(/*assumeUtc=*/true);
  rig.source.DownloadComplite(R"({"utc_datetime": "2026-03-01T13:00:00.5"})");
  EXPECT_EQ(rig.source.DateTime(), Utc(2026, 3, 1, 13, 0, 0, 5000000));
}

TEST(DateTimeOnline, AbsurdDatesAreRefusedAsUnreadableWithoutRetryAndLeaveTheTimeUntouched) {
  // 200 fraction digits are refused outright, not shortened to the seven a tick can hold.
  const std::string longFraction = "2026-03-01T10:00:00." + std::string(200, '9') + "Z";
  // The answers cover years outside 1 to 9999, fields out of range (a leap second too), offsets
  // that are too large or push the instant off the calendar, a wrong separator, trailing text, and
  // members that are not strings, even an array holding a good text.
  const std::string answers[] = {
      R"({"utc_datetime": "99999-12-31T23:59:59Z"})",
      R"({"utc_datetime": "275760-09-13T00:00:00Z"})",
      R"({"utc_datetime": "-0001-01-01T00:00:00Z"})",
      R"({"utc_datetime": "0000-01-01T00:00:00Z"})",
      R"({"utc_datetime": "2026-13-01T00:00:00Z"})",
      R"({"utc_datetime": "2026-02-29T00:00:00Z"})",
      R"({"utc_datetime": "2026-04-31T00:00:00Z"})",
      R"({"utc_datetime": "2026-01-01T24:00:00Z"})",
      R"({"utc_datetime": "2026-01-01T23:60:00Z"})",
      R"({"utc_datetime": "2026-01-01T23:59:60Z"})",
      R"({"utc_datetime": "2026-01-01T00:00:00+15:00"})",
      R"({"utc_datetime": "2026-01-01T00:00:00+99:99"})",
      R"({"utc_datetime": "0001-01-01T00:00:00+00:01"})",  // before the first representable instant
      R"({"utc_datetime": "9999-12-31T23:59:59-00:01"})",  // after the last one
      R"({"utc_datetime": "2026-03-01 10:00:00Z"})",
      R"({"utc_datetime": "2026-03-01T10:00:00ZZ"})",
      "{\"utc_datetime\": \"" + longFraction + "\"}",
      R"({"utc_datetime": 1772359200})",
      R"({"utc_datetime": 1e308})",
      R"({"utc_datetime": null})",
      R"({"utc_datetime": ["2026-03-01T10:00:00Z"]})",
  };
  for (const std::string& answer : answers) {
    SCOPED_TRACE(answer);
    SourceRig rig;
    rig.source.DownloadComplite(answer);
    EXPECT_EQ(rig.outcome.failures, 1);
    EXPECT_EQ(rig.outcome.successes, 0);
    EXPECT_FALSE(rig.source.IsUpdateTime());
    // The source never had a time, so untouched means still zero.
    EXPECT_TRUE(rig.source.DateTime().IsZero());
    EXPECT_EQ(rig.source.CurAttempt(), 0) << "content failures are not retried";
    EXPECT_EQ(rig.logs.Count(LogLevel::Exception, "TimeOnline: Format Exception Parse Date. String data: " + answer +
                                                      " and string for parse utc_datetime"),
              1u);
  }
}

// An error member counts only when it has content. Services that always send the member, empty or
// null on success, must still deliver their date.
TEST(DateTimeOnline, AnErrorMemberThatIsEmptyOrNullIsNotAnError) {
  for (const char* answer : {R"({"error": "", "utc_datetime": "2026-03-01T10:00:00Z"})",
                             R"({"error": null, "utc_datetime": "2026-03-01T10:00:00Z"})"}) {
    SCOPED_TRACE(answer);
    SourceRig rig;
    rig.source.DownloadComplite(answer);
    EXPECT_EQ(rig.outcome.successes, 1);
    EXPECT_EQ(rig.logs.Count(LogLevel::Error), 0u);
  }
  // A non-empty error of any shape fails the download. The object is logged as compact JSON, so
  // the space after the colon in the answer is gone from the expected line.
  SourceRig rig;
  rig.source.DownloadComplite(R"({"error": {"code": 7}})");
  EXPECT_EQ(rig.outcome.failures, 1);
  EXPECT_EQ(rig.logs.Count(LogLevel::Error, R"(TimeOnline: Error download:{"code":7})"), 1u);
}

TEST(DateTimeOnline, PlainHttpToAHostOtherThanLoopbackIsRefusedWithoutAsking) {
  test::QuietConsole quiet;
  engine::LogCapture logs;
  engine::Engine engine;
  engine::HttpClient http;
  DateTimeOnline source({"http://time.example.org/api/json/utc/now", "currentDateTime", "error"}, http,
                        engine.Routines());
  int failures = 0;
  source.OnFailTimeUpdate = engine::Delegate<void()>::FromLambda(&failures, "fail", [&failures] { ++failures; });
  // Nothing drives the engine between this call and the checks, so the failure has to be reported
  // before the call returns, with no request left pending.
  source.TryUpdateDateTime();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(http.PendingCount(), 0u);
  EXPECT_EQ(logs.Count(LogLevel::Error, "plain http is only allowed to a loopback host"), 1u);
}

}  // namespace
}  // namespace Kelvash::DateTimeCheck
