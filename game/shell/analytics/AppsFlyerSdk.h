#pragma once
// The attribution SDK as the game uses it, with its conversion-data listener.
#include <map>
#include <string>
#include <string_view>

namespace Kelvash::Analytics {

class IAppsFlyerConversionData {
 public:
  virtual ~IAppsFlyerConversionData() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class IAppsFlyerSdk {
 public:
  virtual ~IAppsFlyerSdk() = default;
  virtual void setIsDebug(bool isDebug) = 0;
  /// `listener` may be null (no conversion data wanted).
  virtual void initSDK(const std::string& devKey, const std::string& appID, IAppsFlyerConversionData* listener) = 0;
  virtual void startSDK() = 0;
  virtual void AFLog(std::string_view tag, std::string_view text) = 0;
  /// A flat JSON object's members as texts; empty for anything else.
  virtual std::map<std::string, std::string> CallbackStringToDictionary(std::string_view text) = 0;
};

}  // namespace Kelvash::Analytics
