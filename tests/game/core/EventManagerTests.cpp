/*
 * Checks the bus's delivery rules: handlers run phase by phase, Pre, Normal, then Post, and in
 * subscription order within a phase. A send works on the handlers present when it began, and an
 * exception in one handler is logged without stopping the others. A subscription is identified by
 * its event class and its callback, which is why duplicates are refused and an equal callback can
 * be used to unsubscribe. Most tests read the result from one journal shared by the listeners, so
 * its order is the order of the calls.
 */
#include "game/core/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "tests/game/core/BusTestRecords.h"

using namespace bus_test;
using engine::LogLevel;

namespace {

class EventManagerTest : public ::testing::Test {
 protected:
  EventManager bus;
  engine::LogCapture logs;
  std::vector<std::string> journal;
  Listener a{"a", journal}, b{"b", journal}, c{"c", journal};
};

// The subscription order is a, b, c, and the expected order b, c, a follows from the phases alone.
TEST_F(EventManagerTest, HandlersSubscribedPostPreNormalAreCalledPreNormalPost) {
  bus.Subscribe<Ping, &Listener::OnPing>(&a, SubscribeTypeEnum::Post);
  bus.Subscribe<Ping, &Listener::OnPing>(&b, SubscribeTypeEnum::Pre);
  bus.Subscribe<Ping, &Listener::OnPing>(&c, SubscribeTypeEnum::Normal);
  bus.Send(Ping(7));
  EXPECT_EQ(journal, (std::vector<std::string>{"b:7", "c:7", "a:7"}));
}

// c and b name no phase and run ahead of the two Post handlers, which fits Normal as the default.
TEST_F(EventManagerTest, HandlersOfOnePhaseRunInSubscriptionOrder) {
  Listener d{"d", journal};
  bus.Subscribe<Ping, &Listener::OnPing>(&c);
  bus.Subscribe<Ping, &Listener::OnPing>(&a, SubscribeTypeEnum::Post);
  bus.Subscribe<Ping, &Listener::OnPing>(&b);
  bus.Subscribe<Ping, &Listener::OnPing>(&d, SubscribeTypeEnum::Post);
  bus.Send(Ping(1));
  EXPECT_EQ(journal, (std::vector<std::string>{"c:1", "b:1", "a:1", "d:1"}));
}

// A handler returning false ends delivery after its own phase: the rest of that
// phase still hears the record, later phases do not.
TEST_F(EventManagerTest, AHandlerReturningFalseStopsDeliveryAfterItsPhase) {
  struct Case {
    SubscribeTypeEnum stopper;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {SubscribeTypeEnum::Pre, {"s:stop", "pre:go"}},
      {SubscribeTypeEnum::Normal, {"pre:go", "s:stop", "normal:go"}},
      {SubscribeTypeEnum::Post, {"pre:go", "normal:go", "s:stop", "post:go"}},
  };
  // The stopper subscribes first and so leads its phase. With Normal, pre has already run, s
  // stops, normal still hears the record because it shares the phase, and post does not. Each case
  // needs a fresh bus, or the handlers of the last round would still be subscribed.
  for (const Case& tc : cases) {
    EventManager local;
    journal.clear();
    Listener s{"s", journal}, pre{"pre", journal}, normal{"normal", journal}, post{"post", journal};
    local.Subscribe<Ping, &Listener::OnPingStop>(&s, tc.stopper);
    local.Subscribe<Ping, &Listener::OnPingGoOn>(&pre, SubscribeTypeEnum::Pre);
    local.Subscribe<Ping, &Listener::OnPingGoOn>(&normal, SubscribeTypeEnum::Normal);
    local.Subscribe<Ping, &Listener::OnPingGoOn>(&post, SubscribeTypeEnum::Post);
    local.Send(Ping(0));
    EXPECT_EQ(journal, tc.expected) << "stopping phase " << static_cast<int>(tc.stopper);
  }
}

// The result of a callback counts even when it takes no record. The second callback uses the
// default phase, which comes after Pre.
TEST_F(EventManagerTest, ACallbackWithoutArgumentsReturningFalseAlsoStopsLaterPhases) {
  bool called = false;
  bus.Subscribe<Ping>(engine::Delegate<bool()>::FromLambda(this, "stop", [] { return false; }),
                      SubscribeTypeEnum::Pre);
  bus.Subscribe<Ping>(engine::Delegate<void()>::FromLambda(this, "late", [&] { called = true; }));
  bus.Send(Ping(0));
  EXPECT_FALSE(called);
}

// The first send still reaches b after its removal, giving b:1, because the set of handlers was
// fixed when the send began. On the second send the remover finds nothing to unsubscribe, which
// does no harm.
TEST_F(EventManagerTest, AHandlerUnsubscribedByAnEarlierOneIsStillCalledThisTimeButNotNextTime) {
  bus.Subscribe<Ping>(engine::Delegate<void(const Ping&)>::FromLambda(this, "remover", [&](const Ping&) {
    journal.push_back("remover");
    bus.Unsubscribe<Ping, &Listener::OnPing>(&b);
  }));
  bus.Subscribe<Ping, &Listener::OnPing>(&b);
  bus.Send(Ping(1));
  bus.Send(Ping(2));
  EXPECT_EQ(journal, (std::vector<std::string>{"remover", "b:1", "remover"}));
}

TEST_F(EventManagerTest, AHandlerSubscribedDuringDeliveryIsFirstCalledOnTheNextSend) {
  bool added = false;
  bus.Subscribe<Ping>(engine::Delegate<void(const Ping&)>::FromLambda(this, "adder", [&](const Ping&) {
    // The new handler goes into Post, a phase not yet reached, and is still not called in this
    // send. Without the flag the second send would subscribe the same callback again, which the
    // bus refuses.
    if (!added) bus.Subscribe<Ping, &Listener::OnPing>(&a, SubscribeTypeEnum::Post);
    added = true;
  }));
  bus.Send(Ping(1));
  EXPECT_TRUE(journal.empty());
  bus.Send(Ping(2));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventManagerTest, ASendFromInsideAHandlerIsDeliveredInFullBeforeTheOuterOneGoesOn) {
  bus.Subscribe<Ping>(engine::Delegate<void(const Ping&)>::FromLambda(this, "echo", [&](const Ping& p) {
    journal.push_back("echo:" + std::to_string(p.Value));
    // Only the value 1 sends again, which ends the recursion. The inner record runs through echo
    // and a before the outer one reaches a, so a:2 comes before a:1.
    if (p.Value == 1) bus.Send(Ping(2));
  }));
  bus.Subscribe<Ping, &Listener::OnPing>(&a);
  bus.Send(Ping(1));
  EXPECT_EQ(journal, (std::vector<std::string>{"echo:1", "echo:2", "a:2", "a:1"}));
}

TEST_F(EventManagerTest, UnsubscribingTheLastHandlerRemovesTheClassEntry) {
  bus.Subscribe<Ping, &Listener::OnPing>(&a);
  bus.Subscribe<Pong, &Listener::OnAny>(&a);
  ASSERT_EQ(bus.ClassCount(), 2u);
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_TRUE((bus.Unsubscribe<Ping, &Listener::OnPing>(&a)));
  EXPECT_EQ(bus.ClassCount(), 1u);
  EXPECT_EQ(bus.HandlerCount(EventType::Of<Ping>()), 0u);
  bus.Send(Ping(3));
  EXPECT_TRUE(journal.empty());
}

// Each failed attempt differs from the subscription in one respect: the object, the method or the
// event class. The attempt that succeeds binds a new delegate, so callbacks match by equality and
// not by being the same instance.
TEST_F(EventManagerTest, UnsubscribeReportsWhetherItRemovedSomething) {
  EXPECT_FALSE((bus.Unsubscribe<Ping, &Listener::OnPing>(&a))) << "class without entry";
  bus.Subscribe<Ping, &Listener::OnPing>(&a);
  EXPECT_FALSE((bus.Unsubscribe<Ping, &Listener::OnPing>(&b))) << "same method, other object";
  EXPECT_FALSE((bus.Unsubscribe<Ping, &Listener::OnPingGoOn>(&a))) << "same object, other method";
  EXPECT_FALSE((bus.Unsubscribe<Pong, &Listener::OnAny>(&a))) << "other class";
  EXPECT_TRUE(bus.Unsubscribe(EventType::Of<Ping>(), EventManager::Bind<Ping, &Listener::OnPing>(&a)));
  EXPECT_EQ(bus.HandlerCount(EventType::Of<Ping>()), 0u);
}

// The phase is not part of a subscription's identity, so Post does not make the second one
// different. The refused call leaves the first in place, and one send gives a single entry.
TEST_F(EventManagerTest, SubscribingTheSameMethodOfTheSameObjectTwiceFailsWhateverThePhase) {
  bus.Subscribe<Ping, &Listener::OnPing>(&a);
  try {
    bus.Subscribe<Ping, &Listener::OnPing>(&a, SubscribeTypeEnum::Post);
    FAIL() << "expected std::invalid_argument";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Already subscription Listener::OnPing");
  }
  bus.Send(Ping(4));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:4"})) << "the first subscription stays, once";
}

TEST_F(EventManagerTest, TheSameMethodOfTwoObjectsAndTwoMethodsOfOneObjectCanBothSubscribe) {
  bus.Subscribe<Ping, &Listener::OnPing>(&a);
  EXPECT_NO_THROW((bus.Subscribe<Ping, &Listener::OnPing>(&b)));
  EXPECT_NO_THROW((bus.Subscribe<Ping, &Listener::OnPingGoOn>(&a)));
  EXPECT_NO_THROW((bus.Subscribe<Pong, &Listener::OnAny>(&a)));
  EXPECT_NO_THROW((bus.Subscribe<Ping, &Listener::OnAny>(&a)));
  bus.Send(Ping(5));
  // These run in subscription order within one phase. The Pong subscription stays silent because
  // the record is a Ping.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:5", "b:5", "a:go", "a"}));
}

// The two lambdas have different types, yet the delegates are equal because target and key agree.
// A key must therefore be unique among the callbacks of one target, or the second is refused.
TEST_F(EventManagerTest, LambdaCallbacksWithTheSameTargetAndKeyCountAsOneCallback) {
  auto first = engine::Delegate<void()>::FromLambda(&a, "Menu::Refresh", [] {});
  auto second = engine::Delegate<void()>::FromLambda(&a, "Menu::Refresh", [] {});
  bus.Subscribe<Ping>(first);
  try {
    bus.Subscribe<Ping>(second);
    FAIL() << "expected std::invalid_argument";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Already subscription Menu::Refresh");
  }
  EXPECT_TRUE(bus.Unsubscribe<Ping>(second));
}

TEST_F(EventManagerTest, AThrowingHandlerIsLoggedAndTheNextHandlerRuns) {
  bus.Subscribe<Ping, &Listener::OnPingThrow>(&a);
  // Throws an int, which is not a std::exception and carries no message, so the log says unknown
  // exception. The Post handler still runs, so a throw does not count as returning false.
  bus.Subscribe<Ping>(engine::Delegate<void()>::FromLambda(this, "odd", [] { throw 42; }));
  bus.Subscribe<Ping, &Listener::OnPing>(&b);
  bus.Subscribe<Ping, &Listener::OnPing>(&c, SubscribeTypeEnum::Post);
  EXPECT_NO_THROW(bus.Send(Ping(6)));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:throw", "b:6", "c:6"}));
  EXPECT_EQ(logs.Count(LogLevel::Exception, "listener a failed"), 1u);
  EXPECT_EQ(logs.Count(LogLevel::Exception, "unknown exception"), 1u);
}

// Delivery goes by the class the record is sent under, not by its inheritance. Naming BasePing in
// the call selects that class's subscribers, and the derived record is passed to them as its base.
TEST_F(EventManagerTest, SubscribersOfABaseClassDoNotHearARecordSentAsItsSubclass) {
  bus.Subscribe<BasePing, &Listener::OnBase>(&a);
  bus.Send(DerivedPing{});
  EXPECT_TRUE(journal.empty());
  bus.Send(EventType::Of<BasePing>(), DerivedPing{});
  EXPECT_EQ(journal, (std::vector<std::string>{"a:base"})) << "sent under the base class, it is heard";
}

// OnPing needs a Ping and gets a Pong, so its cast fails and is logged. OnAny takes no record, so
// nothing has to be cast and it runs.
TEST_F(EventManagerTest, ARecordOfAnotherClassSentByClassObjectIsACastFailureForThatHandlerOnly) {
  bus.Subscribe<Ping, &Listener::OnPing>(&a);
  bus.Subscribe<Ping, &Listener::OnAny>(&b);
  bus.Send(EventType::Of<Ping>(), Pong{});
  EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
  EXPECT_EQ(logs.Count(LogLevel::Exception), 1u);
}

TEST_F(EventManagerTest, SendingWithoutARecordMakesOneWithTheArgumentlessConstructor) {
  bus.Subscribe<Ping, &Listener::OnPing>(&a);
  bus.Send<Ping>();
  bus.Send(EventType::Of<Ping>());
  EXPECT_EQ(journal, (std::vector<std::string>{"a:0", "a:0"}));
  // Nobody has subscribed to NeedsValue, and the call still throws: making the record fails
  // whether or not anyone listens.
  EXPECT_THROW(bus.Send(EventType::Of<NeedsValue>()), std::invalid_argument);
}

TEST_F(EventManagerTest, SendingAClassNobodySubscribedToDoesNothing) {
  EXPECT_NO_THROW(bus.Send(Pong{}));
  // Sending does not create a class entry; only subscribing does.
  EXPECT_EQ(bus.ClassCount(), 0u);
  EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(EventManagerTest, InitializeWritesToTheLog) {
  bus.Initialize();
  EXPECT_EQ(logs.Count(LogLevel::Info, "Event manager initialized"), 1u);
}

}  // namespace
