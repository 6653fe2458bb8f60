/*
 * Starts all requests first, then polls the client until every callback has run or the time is up.
 * Results keep the order of the requests, whichever finishes first.
 */
#include "FetchHelper.h"

#include <thread>

namespace engine::test {

std::vector<Fetched> FetchAll(HttpClient& client, const std::vector<HttpRequest>& requests, double giveUpSeconds) {
  using Clock = std::chrono::steady_clock;
  std::vector<Fetched> results(requests.size());
  size_t remaining = requests.size();
  const auto start = Clock::now();
  for (size_t i = 0; i < requests.size(); ++i) {
    // The index is captured by value since the loop moves on; remaining is a plain counter, so
    // callbacks must run on this thread.
    client.Get(requests[i], [&, i](const HttpResponse& response) {
      results[i].response = response;
      results[i].wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      results[i].delivered = true;
      --remaining;
    });
  }
  while (remaining > 0 && std::chrono::duration<double>(Clock::now() - start).count() < giveUpSeconds) {
    client.DeliverCompleted();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return results;
}

Fetched Fetch(HttpClient& client, const HttpRequest& request, double giveUpSeconds) {
  return FetchAll(client, {request}, giveUpSeconds).front();
}

}  // namespace engine::test
