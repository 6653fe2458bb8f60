/*
 * Checks sending events by a text alias. An alias maps a string to one event class; Send looks it
 * up, makes a record or checks the given one, and delivers to that class's subscribers. An unknown
 * alias gives false, while a record that does not fit gives an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "tests/game/core/BusTestRecords.h"

using namespace bus_test;
using engine::LogLevel;

namespace {

class EventAliasTest : public ::testing::Test {
 protected:
  EventManager bus;
  engine::LogCapture logs;
  std::vector<std::string> journal;
  Listener a{"a", journal};
};

// The value 0 in the journal comes from Ping's default constructor. The alias pong was not
// registered, so that send returns false.
TEST_F(EventAliasTest, SendingAKnownAliasDeliversAFreshRecordOfItsClass) {
  bus.RegisterAlias(EventType::Of<Ping>(), {"ping", "p"});
  bus.Subscribe<Ping, &Listener::OnPing>(&a);
  EXPECT_TRUE(bus.Send("p"));
  EXPECT_TRUE(bus.Send(std::string("ping")));
  EXPECT_FALSE(bus.Send("pong"));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:0", "a:0"}));
}

// The alias is looked up before the record is checked, so Pong throws under base but merely
// returns false under unknown.
TEST_F(EventAliasTest, SendingARecordByAliasChecksItsClassAgainstTheAliasClass) {
  bus.RegisterAlias(EventType::Of<BasePing>(), {"base"});
  bus.Subscribe<BasePing, &Listener::OnBase>(&a);

  EXPECT_TRUE(bus.Send("base", DerivedPing{})) << "a subclass goes to the alias class's subscribers";
  EXPECT_TRUE(bus.Send("base", BasePing{}));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:base", "a:base"}));

  try {
    bus.Send("base", Pong{});
    FAIL() << "expected std::invalid_argument";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Bad argument type");
  }
  EXPECT_EQ(journal.size(), 2u) << "nothing delivered";
  EXPECT_FALSE(bus.Send("unknown", Pong{})) << "an unknown alias is checked first";
}

// The check works one way: a DerivedPing is a BasePing, but not the reverse.
TEST_F(EventAliasTest, ABaseClassRecordSentUnderASubclassAliasIsRefused) {
  bus.RegisterAlias(EventType::Of<DerivedPing>(), {"derived"});
  EXPECT_THROW(bus.Send("derived", BasePing{}), std::invalid_argument);
}

TEST_F(EventAliasTest, RegisteringATakenAliasLogsAndKeepsTheFirstMapping) {
  bus.RegisterAlias(EventType::Of<Ping>(), {"x"});
  bus.RegisterAlias(EventType::Of<Pong>(), {"x", "y"});
  EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(logs.Contains("Already alias 'x' registered"));
  // Comparing addresses works because EventType::Of yields the same object for a class each time.
  EXPECT_EQ(bus.FindAlias("x"), &EventType::Of<Ping>());
  EXPECT_EQ(bus.FindAlias("y"), &EventType::Of<Pong>()) << "the other aliases are still registered";
}

TEST_F(EventAliasTest, UnregisteringCountsTheAliasesRemovedWhateverClassTheyName) {
  bus.RegisterAlias(EventType::Of<Ping>(), {"x", "y"});
  bus.RegisterAlias(EventType::Of<Pong>(), {"z"});
  // Only the strings count: x names Ping, z names Pong and missing names nothing, so the result is
  // 2.
  EXPECT_EQ(bus.UnregisterAlias(EventType::Of<Ping>(), {"x", "z", "missing"}), 2);
  EXPECT_EQ(bus.FindAlias("x"), nullptr);
  EXPECT_EQ(bus.FindAlias("z"), nullptr);
  EXPECT_NE(bus.FindAlias("y"), nullptr);
}

// The alias itself is valid; only making the record fails, so a ready-made NeedsValue(9) still
// gets through.
TEST_F(EventAliasTest, AnAliasOfAClassWithoutArgumentlessConstructorCannotBeSentBare) {
  bus.RegisterAlias(EventType::Of<NeedsValue>(), {"needs"});
  EXPECT_THROW(bus.Send("needs"), std::invalid_argument);
  int heard = 0;
  bus.Subscribe<NeedsValue>(engine::Delegate<void(const NeedsValue&)>::FromLambda(
      this, "heard", [&](const NeedsValue& r) { heard = r.Value; }));
  EXPECT_TRUE(bus.Send("needs", NeedsValue(9)));
  EXPECT_EQ(heard, 9);
}

}  // namespace
