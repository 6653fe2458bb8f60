/*
 * Tests the random helpers: ranges, stepped ranges, coin flips, picks from lists and weighted
 * picks. The helpers draw from the engine's shared generator, which the fixture seeds anew for
 * each case, so the statistical checks repeat exactly. Bad input is expected to log an error and
 * still return a usable value, so many cases check the result together with the log.
 */
#include "game/shell/RandUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::LogLevel;
using Kelvash::Utils::RandUtils;

namespace {

class RandUtilsTest : public ::testing::Test {
 protected:
  RandUtilsTest() { engine::Random::InitState(1234); }
  size_t MinMoreMax() const { return logs.Count(LogLevel::Error, "RandUtils: min more max!!!"); }
  engine::LogCapture logs;
};

TEST_F(RandUtilsTest, IntegerRangeExcludesItsTopAndAnEmptyRangeGivesMin) {
  // An empty range is allowed and returns min without an error; only min above max is logged.
  EXPECT_EQ(RandUtils::Range(5, 5), 5);
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) seen.insert(RandUtils::Range(-1, 2));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
  EXPECT_EQ(MinMoreMax(), 0u);
}

// Covers the integer, float and stepped forms with one call each, hence three messages.
TEST_F(RandUtilsTest, MinAboveMaxLogsAndReturnsMinForEveryForm) {
  EXPECT_EQ(RandUtils::Range(3, 2), 3);
  EXPECT_EQ(RandUtils::Range(3.5f, 2.0f), 3.5f);
  EXPECT_EQ(RandUtils::Range(9, 4, 2), 9);
  EXPECT_EQ(MinMoreMax(), 3u);
}

TEST_F(RandUtilsTest, FloatRangeIncludesBothEnds) {
  EXPECT_EQ(RandUtils::Range(1.5f, 1.5f), 1.5f);
  float low = 10, high = -10;
  for (int i = 0; i < 2000; ++i) {
    float v = RandUtils::Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // The outer tenth at either end is a twentieth of the whole range, so about 100 of the 2000
  // draws should fall there.
  EXPECT_LT(low, -0.9f);
  EXPECT_GT(high, 0.9f);
  EXPECT_EQ(MinMoreMax(), 0u);
}

TEST_F(RandUtilsTest, SteppedRangeGivesMultiplesOfTheStepAboveMinBelowMax) {
  struct Case {
    int min, max, step;
    std::set<int> expected;
  };
  // The values are min plus whole steps, as long as they stay below max. From 10 in steps of 5, a
  // max of 20 stops at 15, while 21 lets 20 in. An empty range or a step longer than the range
  // leaves min alone.
  const Case cases[] = {
      {10, 20, 5, {10, 15}},
      {10, 21, 5, {10, 15, 20}},
      {-3, 4, 3, {-3, 0, 3}},
      {7, 7, 3, {7}},
      {0, 3, 10, {0}},
  };
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(RandUtils::Range(c.min, c.max, c.step));
    EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max << " step " << c.step;
  }
  // None of these cases counts as bad input, not even the empty range.
  EXPECT_EQ(logs.Entries().size(), 0u);
}

TEST_F(RandUtilsTest, ANonPositiveStepLogsAndFallsBackToThePlainRange) {
  std::set<int> seen;
  for (int step : {0, -2})
    for (int i = 0; i < 100; ++i) seen.insert(RandUtils::Range(1, 4, step));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  // Each call logs once: two steps times 100 draws.
  EXPECT_EQ(logs.Count(LogLevel::Error, "RandUtils: step isn't a positive number!!!"), 200u);
}

TEST_F(RandUtilsTest, SteppedRangeOverTheWholeIntegerRangeDoesNotOverflow) {
  for (int i = 0; i < 100; ++i) {
    int v = RandUtils::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1 << 30);
    // The distance from min to max does not fit in an int, so it has to be worked out in a wider
    // type. Steps of 2^30 from min give -2^31, -2^30, 0 and 2^30; the next would be 2^31, one past
    // max.
    EXPECT_TRUE(v == std::numeric_limits<int>::min() || v == -(1 << 30) || v == 0 || v == (1 << 30)) << v;
  }
}

TEST_F(RandUtilsTest, BoolValueGivesBoth) {
  int trues = 0;
  for (int i = 0; i < 1000; ++i) trues += RandUtils::RangeBoolValue() ? 1 : 0;
  // About 500 are expected with a standard deviation near 16, so the limits lie some six
  // deviations away.
  EXPECT_GT(trues, 400);
  EXPECT_LT(trues, 600);
}

TEST_F(RandUtilsTest, AMissingOrEmptyListLogsAndGivesNone) {
  const std::vector<std::string>* missing = nullptr;
  const std::vector<int*> empty;
  // None means the element type's default value: an empty string, a null pointer or zero.
  EXPECT_EQ(RandUtils::GetRandomObject(missing), "");
  EXPECT_EQ(RandUtils::GetRandomObject(empty), nullptr);
  EXPECT_EQ(RandUtils::GetRandomValueWithWeight(std::vector<int>{}, {1.0f}), 0);
  EXPECT_EQ(logs.Count(LogLevel::Error, "List is null or empty!!!"), 3u);
}

TEST_F(RandUtilsTest, ASingleElementIsReturnedWithoutADraw) {
  const std::vector<std::string> one{"only"};
  EXPECT_EQ(RandUtils::GetRandomObject(one), "only");
  // Compares the next number with the first one after a fresh seed. They match only if the pick
  // above took nothing from the generator.
  const uint32_t next = engine::Random::NextUInt();
  engine::Random::InitState(1234);
  EXPECT_EQ(engine::Random::NextUInt(), next) << "the shared generator was not advanced";
}

TEST_F(RandUtilsTest, EveryElementCanBeChosen) {
  const int items[] = {4, 5, 6};
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(RandUtils::GetRandomObject(std::span<const int>(items)));
  EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));
}

TEST(RandUtilsSumTest, SumsUpToTheIndexAndStopsAtTheEnd) {
  // The index is inclusive: for 1, 2, 4 index 1 gives 1 + 2 = 3. An index past the end sums the
  // whole list, and a negative one gives zero.
  const std::vector<float> values{1, 2, 4};
  EXPECT_EQ(RandUtils::SumValues(values, 0), 1.0f);
  EXPECT_EQ(RandUtils::SumValues(values, 1), 3.0f);
  EXPECT_EQ(RandUtils::SumValues(values, 2), 7.0f);
  EXPECT_EQ(RandUtils::SumValues(values, 10), 7.0f);
  EXPECT_EQ(RandUtils::SumValues(values, -1), 0.0f);
  EXPECT_EQ(RandUtils::SumValues({}, 3), 0.0f);
}

// Counts how often each of three values is picked. Reading a value that was never drawn gives 0,
// because the map creates missing entries with zero.
std::map<char, int> Draw(const std::vector<float>& weights, int draws) {
  const std::vector<char> values{'a', 'b', 'c'};
  std::map<char, int> counts;
  for (int i = 0; i < draws; ++i) ++counts[RandUtils::GetRandomValueWithWeight(values, weights)];
  return counts;
}

TEST_F(RandUtilsTest, WeightsThatAreAllZeroChooseUniformly) {
  std::map<char, int> counts = Draw({0, 0, 0}, 30000);
  // Each value expects 30000 / 3 = 10000 picks with a deviation of about 82, so 500 is a wide
  // margin.
  for (char v : {'a', 'b', 'c'}) EXPECT_NEAR(counts[v], 10000, 500) << v;
}

TEST_F(RandUtilsTest, WeightsChooseInProportion) {
  std::map<char, int> counts = Draw({50, 30, 20}, 30000);
  // The weights add up to 100, so weight 50 expects 50 / 100 of 30000 picks, which is 15000.
  EXPECT_NEAR(counts['a'], 15000, 500);
  EXPECT_NEAR(counts['b'], 9000, 500);
  EXPECT_NEAR(counts['c'], 6000, 500);
}

TEST_F(RandUtilsTest, AValueOfWeightZeroAmongPositiveWeightsIsNeverChosen) {
  std::map<char, int> counts = Draw({0, 1, 0}, 2000);
  EXPECT_EQ(counts['b'], 2000);
  counts = Draw({2, 0}, 2000);  // fewer weights than values: the rest weigh nothing
  EXPECT_EQ(counts['a'], 2000);
}

}  // namespace
