/*
 * Checks how the soft money balance changes when it is added to or spent, and what each call
 * leaves behind: an update event, a log entry and a write to the store. Each table row puts a
 * balance straight into the save record, clears the counters, calls the currency manager and then
 * ticks the save manager to see whether a write was due.
 */
#include <gtest/gtest.h>

#include "ProgressionServices.h"

namespace {

using engine::LogLevel;
using progression_test::CountingStore;
using progression_test::ProgressionServices;

class CurrencyManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Initialize();
    world.save.Tick();  // the player profile's start-up write
    // Taken after the start-up write, which would otherwise count as the first test's own.
    writesBefore = store.transactions;
    world.listener.softMoneyUpdates = 0;
  }
  // Goes to the record and not through the manager. Rows that expect no write rely on this
  // schedulling none.
  void SetBalance(int32_t balance) { world.save.GetSaveData<Kelvash::Currency::CurrencySaveData>()->SetSoftMoney(balance); }
  // Moves the baseline forward, so each call reports just the writes since the previous one.
  bool WroteAtNextFrame() {
    world.save.Tick();
    const bool wrote = store.transactions > writesBefore;
    writesBefore = store.transactions;
    return wrote;
  }

  progression_test::FakeLanguages languages;
  CountingStore store;
  ProgressionServices world{store};
  engine::LogCapture log;
  int writesBefore = 0;
};

// 2'147'483'000 + 647 lands exactly on the int32 maximum and is applied. Adding 1'000 would pass
// it, so the balance stays, yet the event and the write still happen.
TEST_F(CurrencyManagerTest, AddingAppliesUnlessNegativeOrOverflowingAndAnnouncesEveryAcceptedCall) {
  struct Case {
    int32_t balance, add, expected;
    int events;
    bool negativeError;
  } cases[] = {
      {0, 150, 150, 1, false},
      {10, 0, 10, 1, false},
      {5, -5, 5, 0, true},
      {2'147'483'000, 1'000, 2'147'483'000, 1, false},
      {2'147'483'000, 647, 2'147'483'647, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.add);
    SetBalance(c.balance);
    world.listener.softMoneyUpdates = 0;
    log.Clear();
    world.currency.AddSoftMoney(c.add);
    EXPECT_EQ(world.currency.SoftMoney(), c.expected);
    EXPECT_EQ(world.listener.softMoneyUpdates, c.events);
    EXPECT_EQ(log.Count(LogLevel::Error, "Cant add negative value"), c.negativeError ? 1u : 0u);
    EXPECT_EQ(WroteAtNextFrame(), c.events == 1);
  }
}

// Spending 0 counts as a success, with an event and a write.
TEST_F(CurrencyManagerTest, SpendingNeedsACoveringBalanceAndRefusesNegativeSumsSilently) {
  struct Case {
    int32_t balance, spend;
    bool ok;
    int32_t expected;
  } cases[] = {{100, 100, true, 0}, {100, 101, false, 100}, {100, 0, true, 100}, {100, -1, false, 100}, {0, 1, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spend);
    SetBalance(c.balance);
    world.listener.softMoneyUpdates = 0;
    log.Clear();
    EXPECT_EQ(world.currency.TrySpendSoftMoney(c.spend), c.ok);
    EXPECT_EQ(world.currency.SoftMoney(), c.expected);
    EXPECT_EQ(world.listener.softMoneyUpdates, c.ok ? 1 : 0);
    EXPECT_EQ(WroteAtNextFrame(), c.ok);
    EXPECT_EQ(log.Entries().size(), 0u);
  }
}

TEST_F(CurrencyManagerTest, TheRecordIgnoresNegativeBalances) {
  SetBalance(30);
  SetBalance(-1);
  EXPECT_EQ(world.currency.SoftMoney(), 30);
}

}  // namespace
