/*
 * Checks that JSON text from outside is turned into either a value or an error message, without
 * exceptions. ParseUntrusted takes the text, a nesting limit and an optional error string; the
 * TryGet helpers then read members from the result. The helpers share one rule: they return false
 * and leave the output alone when a member is missing or doesn't fit. Two tables of cases drive
 * the rejection and integer tests.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/storage/SafeJson.h"

namespace engine {
namespace {

using nlohmann::json;

TEST(SafeJson, ParsesAnOrdinaryObject) {
  std::string error;
  auto value = SafeJson::ParseUntrusted(R"({"utc_datetime": "2024-05-01T10:00:00Z", "n": [1, {"a": 2}]})", 64, &error);
  ASSERT_TRUE(value.has_value()) << error;
  std::string text;
  EXPECT_TRUE(SafeJson::TryGetString(*value, "utc_datetime", text));
  EXPECT_EQ(text, "2024-05-01T10:00:00Z");
}

struct Rejected {
  const char* name;
  std::string text;
  const char* errorFragment;
};

// Builds depth openings followed by as many closings: Nested(2, '[', ']') gives "[[]]".
std::string Nested(size_t depth, char open, char close) {
  return std::string(depth, open) + std::string(depth, close);
}

class SafeJsonRejects : public ::testing::TestWithParam<Rejected> {};

TEST_P(SafeJsonRejects, ReturnsNothingWithAReasonAndNeverThrows) {
  std::string error;
  std::optional<json> value;
  // The value is declared outside the macro because the macro's statement has its own scope, and
  // the next check needs the result.
  EXPECT_NO_THROW(value = SafeJson::ParseUntrusted(GetParam().text, 64, &error));
  EXPECT_FALSE(value.has_value());
  EXPECT_NE(error.find(GetParam().errorFragment), std::string::npos) << error;
}

// With the limit at 64, 65 levels is the smallest depth refused. The unclosed arrays must be
// reported by their depth and not as a parse error, which shows that the nesting limit takes
// precedence over the syntax.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeJsonRejects,
    ::testing::Values(Rejected{"HundredThousandDeepArrays", Nested(100000, '[', ']'), "nested 100000 levels"},
                      Rejected{"UnclosedDeepArrays", std::string(100000, '['), "nested 100000 levels"},
                      Rejected{"OneLevelTooDeep", Nested(65, '[', ']'), "nested 65 levels"},
                      Rejected{"Empty", "", "parse"},
                      Rejected{"NotJson", "<html>502 Bad Gateway</html>", "parse"},
                      Rejected{"TrailingGarbage", R"({"a": 1} trailing)", "parse"},
                      Rejected{"Truncated", R"({"a": [1, 2)", "parse"},
                      Rejected{"InvalidUtf8", "\"\xff\xfe\"", "parse"},
                      Rejected{"NumberBeyondDouble", "1e99999", "overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SafeJson, DepthExactlyAtTheLimitIsAccepted) {
  auto value = SafeJson::ParseUntrusted(Nested(64, '[', ']'), 64);
  ASSERT_TRUE(value.has_value());
  // Writing the accepted value out again checks that the deepest allowed nesting can also be
  // serialised.
  EXPECT_NO_THROW((void)value->dump());
}

TEST(SafeJson, BracketsInsideStringsDoNotCountAsNesting) {
  // Only the outer object counts. If the escaped quote were taken as the end of the string, the
  // four brackets after it would raise the depth to 5.
  EXPECT_EQ(SafeJson::NestingDepth(R"({"a": "[[[[\"[[[["})"), 1);
  EXPECT_EQ(SafeJson::NestingDepth(R"("plain")"), 0);
  auto value = SafeJson::ParseUntrusted(R"({"s": ")" + std::string(1000, '[') + R"("})", 2);
  EXPECT_TRUE(value.has_value());
}

struct IntCase {
  const char* text;
  bool accepted;
  int32_t expected;
};

class SafeJsonInt32 : public ::testing::TestWithParam<IntCase> {};

TEST_P(SafeJsonInt32, AcceptsOnlyNumbersThatFitExactly) {
  auto value = SafeJson::ParseUntrusted(std::string(R"({"n": )") + GetParam().text + "}");
  ASSERT_TRUE(value.has_value()) << GetParam().text;
  // No accepted case expects -7, so finding it afterwards proves that the output was left alone.
  int32_t out = -7;
  EXPECT_EQ(SafeJson::TryGetInt32(*value, "n", out), GetParam().accepted) << GetParam().text;
  EXPECT_EQ(out, GetParam().accepted ? GetParam().expected : -7) << "unchanged on rejection";
}

// The cases sit on both sides of each int32 limit. 18446744073709551615 is the largest unsigned
// 64-bit number and would turn into -1 in a careless cast. 12.0 passes because nothing is lost in
// the conversion, while 12.5 would lose its fraction.
INSTANTIATE_TEST_SUITE_P(Cases, SafeJsonInt32,
                         ::testing::Values(IntCase{"0", true, 0}, IntCase{"2147483647", true, 2147483647},
                                           IntCase{"-2147483648", true, std::numeric_limits<int32_t>::min()},
                                           IntCase{"2147483648", false, 0}, IntCase{"-2147483649", false, 0},
                                           IntCase{"99999999999999999999999", false, 0},
                                           IntCase{"18446744073709551615", false, 0}, IntCase{"12.0", true, 12},
                                           IntCase{"12.5", false, 0}, IntCase{"1e300", false, 0},
                                           IntCase{"2147483647.0", true, 2147483647},
                                           IntCase{"2147483648.0", false, 0}, IntCase{"\"12\"", false, 0},
                                           IntCase{"true", false, 0}, IntCase{"null", false, 0}));

TEST(SafeJson, HelpersRefuseMissingKeysWrongTypesAndNonObjects) {
  const json object = json::parse(R"({"s": "text", "b": true, "d": 2.5, "i": 3, "z": null})");
  // These starting values differ from what the object holds, so both an unwanted write and a
  // missing one would show.
  std::string s = "keep";
  bool b = false;
  double d = -1;
  int64_t i64 = -1;
  EXPECT_FALSE(SafeJson::TryGetString(object, "missing", s));
  EXPECT_FALSE(SafeJson::TryGetString(object, "i", s));
  EXPECT_FALSE(SafeJson::TryGetBool(object, "s", b));
  EXPECT_FALSE(SafeJson::TryGetDouble(object, "z", d));
  EXPECT_FALSE(SafeJson::TryGetDouble(object, "s", d));
  // The conversion goes one way: 2.5 is refused as an integer, while the integer 3 is accepted as
  // a double further down.
  EXPECT_FALSE(SafeJson::TryGetInt64(object, "d", i64));
  EXPECT_EQ(s, "keep");
  EXPECT_FALSE(SafeJson::TryGetString(json::array({1, 2}), "s", s));
  EXPECT_FALSE(SafeJson::TryGetString(json("scalar"), "s", s));
  EXPECT_EQ(SafeJson::FindMember(object, "missing"), nullptr);
  EXPECT_EQ(object.size(), 5u) << "lookups never insert";

  EXPECT_TRUE(SafeJson::TryGetBool(object, "b", b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(SafeJson::TryGetDouble(object, "d", d));
  EXPECT_DOUBLE_EQ(d, 2.5);
  EXPECT_TRUE(SafeJson::TryGetDouble(object, "i", d));
  EXPECT_DOUBLE_EQ(d, 3.0);
  EXPECT_TRUE(SafeJson::TryGetInt64(object, "i", i64));
  EXPECT_EQ(i64, 3);
}

}  // namespace
}  // namespace engine
