#pragma once
// The social SDK as the game uses it: start-up, app activation and one app event.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kelvash::Analytics {

using AppEventParameters = std::vector<std::pair<std::string, std::string>>;

class IFacebookSdk {
 public:
  virtual ~IFacebookSdk() = default;
  virtual bool IsInitialized() const = 0;
  /// Starts the SDK. `onInitComplete` is called once, later, when initialisation
  /// ends (whether or not it worked); `onGameShown(isGameShown)` whenever the SDK
  /// hides or shows the game. May throw when the SDK cannot start at all.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onGameShown) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                           const AppEventParameters& parameters) = 0;
};

}  // namespace Kelvash::Analytics
