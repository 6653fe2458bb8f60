#pragma once
// Drives an HttpClient the way the main loop does: start requests, then call
// DeliverCompleted every millisecond until every callback has run.
#include <chrono>
#include <string>
#include <vector>

#include "engine/http/HttpClient.h"

namespace engine::test {

struct Fetched {
  HttpResponse response;
  double wallSeconds = 0;  // from Get() to the callback, steady clock, seen by the caller
  bool delivered = false;
};

/// Runs all requests at once; gives up after `giveUpSeconds` (leaving delivered false).
std::vector<Fetched> FetchAll(HttpClient& client, const std::vector<HttpRequest>& requests,
                              double giveUpSeconds = 30);
Fetched Fetch(HttpClient& client, const HttpRequest& request, double giveUpSeconds = 30);

}  // namespace engine::test
