#pragma once
// How the localization library downloads a term document. The game wires this
// to its HTTP client; tests hand in a fake. The answer must be delivered on the
// main thread (now or later), exactly once per Fetch.
#include <functional>
#include <string>

namespace Kelvash::Localization {

struct FetchRequest {
  std::string url;
  double timeoutSeconds = 5.0;
};

struct FetchResult {
  bool ok = false;     // a complete answer with a success status
  std::string body;    // the document text when ok
  std::string error;   // one line for the log when not ok
};

class ITextFetcher {
 public:
  using Callback = std::function<void(const FetchResult&)>;
  virtual ~ITextFetcher() = default;
  virtual void Fetch(const FetchRequest& request, Callback done) = 0;
};

}  // namespace Kelvash::Localization
