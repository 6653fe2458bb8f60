// Cost of an event bus send once subscriptions have settled: nanoseconds per
// send and heap allocations per send, for a few subscriber counts.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"
#include "game/core/EventManager.h"
#include "game/core/events/GameEndEvent.h"
#include "game/core/events/SoftMoneyUpdateEvent.h"

namespace {

using Kelvash::Currency::SoftMoneyUpdateEvent;
using Kelvash::Level::GameEndEvent;

// Gives the callbacks something to do: sum collects a value on each delivery and is later folded
// into g_sink. One callback reads the event and the other takes no argument, so both callback
// forms are measured.
struct Receiver {
  long sum = 0;
  void OnEnd(const GameEndEvent& e) { sum += e.Place; }
  void OnMoney() { ++sum; }
};

// Volatile, so the additions at the end of Measure must really be carried out and the receivers'
// sums stay in use.
volatile long g_sink = 0;

void Measure(int subscribers) {
  EventManager bus;
  // Sized once and never grown afterwards: the bus is given the address of each element, and a
  // reallocation would leave those pointers dangling.
  std::vector<Receiver> receivers(static_cast<size_t>(subscribers));
  for (size_t i = 0; i < receivers.size(); ++i) {
    // Spread over the three phases as a worst case for the phase walk.
    auto phase = static_cast<SubscribeTypeEnum>(static_cast<int>(i % 3) - 1);
    // i % 3 - 1 cycles through -1, 0 and 1, so four subscribers get phases -1, 0, 1, -1. The money
    // subscription below passes no phase.
    bus.Subscribe<GameEndEvent, &Receiver::OnEnd>(&receivers[i], phase);
    bus.Subscribe<SoftMoneyUpdateEvent, &Receiver::OnMoney>(&receivers[i]);
  }
  const GameEndEvent record(true, 1);
  for (int i = 0; i < 1000; ++i) bus.Send(record);  // warm up

  // Split into 50 rounds of 4000 sends, each round giving one sample for the median.
  const int sends = 200000;
  std::vector<double> samples;
  // The push_back in each round runs while that round's AllocScope is still counting; room for all
  // 50 samples keeps the vector's growth out of the figure.
  samples.reserve(50);
  uint64_t allocations = 0;
  for (int round = 0; round < 50; ++round) {
    bench::AllocScope scope;
    auto start = bench::Clock::now();
    for (int i = 0; i < sends / 50; ++i) bus.Send(record);
    // Converts a round to nanoseconds per send: 0.0002 s over 4000 sends gives 50 ns.
    samples.push_back(bench::SecondsSince(start) * 1e9 / (sends / 50));
    allocations += scope.Count();
  }
  bench::Summary s = bench::Summarize(samples);
  const std::string label = "Send(GameEndEvent), " + std::to_string(subscribers) + " subscribers";
  bench::Print(label + ": median", s.median, "ns/send");
  // The count is summed over all the rounds, so it is divided by the full 200000 sends and not by
  // the size of one round.
  bench::Print(label + ": allocations", static_cast<double>(allocations) / sends, "per send");

  bench::AllocScope scope;
  auto start = bench::Clock::now();
  for (int i = 0; i < sends; ++i) bus.Send<SoftMoneyUpdateEvent>();
  const std::string money = "Send<SoftMoneyUpdateEvent>() (no-argument callbacks), " + std::to_string(subscribers);
  bench::Print(money + ": mean", bench::SecondsSince(start) * 1e9 / sends, "ns/send");
  bench::Print(money + ": allocations", static_cast<double>(scope.Count()) / sends, "per send");
  for (const Receiver& r : receivers) g_sink = g_sink + r.sum;
}

}  // namespace

int main() {
  std::printf("Event bus send, steady state (no subscription changes)\n");
  // Zero subscribers shows what a send costs when there is nobody to call; the larger counts show
  // how the cost grows from there.
  for (int n : {0, 1, 4, 16}) Measure(n);
  return 0;
}
