/*
 * Compares delegates by what they are bound to, then relies on that in an Event, which finds the
 * entry to remove by equality. A bound method is identified by its object and method, a lambda by
 * the pointer and name given with it. The Event test also changes the list from inside a call, to
 * show when such a change takes effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using engine::Delegate;
using engine::Event;

namespace {
namespace game {
// Sits in a namespace of its own because ToString is expected to print "Listener::OnPing" without
// it.
struct Listener {
  int calls = 0;
  void OnPing(int v) { calls += v; }
  void OnOther(int) {}
};
}  // namespace game
}  // namespace

TEST(Delegate, EqualWhenTargetAndMethodMatchAndPrintsTypeAndMethod) {
  game::Listener a, b;
  auto d1 = Delegate<void(int)>::Bind<&game::Listener::OnPing>(&a);
  auto d2 = Delegate<void(int)>::Bind<&game::Listener::OnPing>(&a);
  EXPECT_TRUE(d1 == d2);
  EXPECT_FALSE(d1 == (Delegate<void(int)>::Bind<&game::Listener::OnPing>(&b)));
  EXPECT_FALSE(d1 == (Delegate<void(int)>::Bind<&game::Listener::OnOther>(&a)));
  EXPECT_EQ(d1.ToString(), "Listener::OnPing");
  d1(3);
  EXPECT_EQ(a.calls, 3);
}

TEST(Delegate, LambdasCompareByTheirKey) {
  int hits = 0;
  // l1 and l2 wrap separate closures, yet they are equal because pointer and name match.
  auto l1 = Delegate<void()>::FromLambda(&hits, "Counter::Hit", [&] { ++hits; });
  auto l2 = Delegate<void()>::FromLambda(&hits, "Counter::Hit", [&] { ++hits; });
  auto anon1 = Delegate<void()>::FromLambda(nullptr, "", [&] { ++hits; });
  auto anon2 = Delegate<void()>::FromLambda(nullptr, "", [&] { ++hits; });
  EXPECT_TRUE(l1 == l2);
  EXPECT_FALSE(anon1 == anon2);
  EXPECT_TRUE(anon1 == anon1);
  EXPECT_EQ(l1.ToString(), "Counter::Hit");
}

TEST(Event, InvokesASnapshotSoChangesDuringInvokeApplyNextTime) {
  Event<int> ev;
  game::Listener a;
  int lateCalls = 0;
  auto late = Delegate<void(int)>::FromLambda(nullptr, "late", [&](int) { ++lateCalls; });
  auto adder = Delegate<void(int)>::FromLambda(nullptr, "adder", [&](int) { ev.Add(late); });
  ev.Add(adder);
  ev.Add<&game::Listener::OnPing>(&a);
  ev.Invoke(1);
  EXPECT_EQ(lateCalls, 0);
  EXPECT_EQ(a.calls, 1);
  // Without this, adder would add late again during the second Invoke and the final count would be
  // wrong.
  ev.Remove(adder);
  ev.Invoke(1);
  EXPECT_EQ(lateCalls, 1);
  EXPECT_TRUE(ev.Remove<&game::Listener::OnPing>(&a));
  EXPECT_FALSE(ev.Remove<&game::Listener::OnPing>(&a));
  EXPECT_EQ(ev.Count(), 1u);
}
