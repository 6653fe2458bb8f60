#pragma once
// An error that must end the run rather than be logged and stepped over (a broken
// content file found in the middle of a frame). The engine's guards keep a frame
// going after any exception; while collecting is on (the executable turns it on),
// they hand a FatalError here instead of logging it, and the main loop ends the run
// with its one-line message after the frame.
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace FatalErrors {
/// On: guards record fatal errors (the first one is kept) and do not log them.
void SetCollecting(bool on);
bool Collecting();
/// Records `message` if collecting and nothing was recorded yet; false when not collecting.
bool Record(const std::string& message);
/// The first recorded message, if any.
std::optional<std::string> First();
void Clear();
}  // namespace FatalErrors

}  // namespace engine
