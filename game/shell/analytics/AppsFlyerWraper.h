/*
 * Passes start-up on to an SDK it does not own, and can hand itself to that SDK as the listener
 * for the answers.
 */
#pragma once
// The thin component over the attribution SDK, and its conversion-data listener.
#include <string>

#include "engine/core/Component.h"
#include "game/shell/analytics/AppsFlyerSdk.h"

namespace Kelvash::Analytics {

class AppsFlyerWraper final : public engine::Component, public IAppsFlyerConversionData {
 public:
  // Only a reference is kept, so the SDK must outlive this component.
  explicit AppsFlyerWraper(IAppsFlyerSdk& sdk) : _sdk(sdk) {}

  void Init(const std::string& devKey, const std::string& appID, bool isDebug, bool getConversionData);

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

  // True once Init has run through; it does not mean that conversion data has arrived.
  bool Started() const { return _started; }

 private:
  IAppsFlyerSdk& _sdk;
  bool _started = false;
};

}  // namespace Kelvash::Analytics
