/*
 * Starts the attribution SDK and writes its answers to the SDK's own log. Init comes first; the
 * callbacks then arrive from the SDK if Init registered this component as the listener.
 */
#include "game/shell/analytics/AppsFlyerWraper.h"

#include "engine/core/Log.h"

namespace Kelvash::Analytics {

void AppsFlyerWraper::Init(const std::string& devKey, const std::string& appID, bool isDebug, bool getConversionData) {
  // Info rather than warning: it is said on every start and is not a fault.
  engine::Log::Info("Start Init AppsFlyer Sdk", this);
  // The order matters: the desktop SDK answers from startSDK only to a listener that initSDK has
  // already stored.
  _sdk.setIsDebug(isDebug);
  _sdk.initSDK(devKey, appID, getConversionData ? this : nullptr);
  _sdk.startSDK();
  // Stays false if one of the calls above throws.
  _started = true;
}

void AppsFlyerWraper::onConversionDataSuccess(const std::string& conversionData) {
  _sdk.AFLog("didReceiveConversionData", conversionData);
  _sdk.CallbackStringToDictionary(conversionData);
}

void AppsFlyerWraper::onConversionDataFail(const std::string& error) {
  _sdk.AFLog("didReceiveConversionDataWithError", error);
}

void AppsFlyerWraper::onAppOpenAttribution(const std::string& attributionData) {
  _sdk.AFLog("onAppOpenAttribution", attributionData);
  _sdk.CallbackStringToDictionary(attributionData);
}

void AppsFlyerWraper::onAppOpenAttributionFailure(const std::string& error) {
  _sdk.AFLog("onAppOpenAttributionFailure", error);
}

}  // namespace Kelvash::Analytics
