#pragma once
// The attribution SDK on a desktop: every call becomes a line of the analytics log
// (the developer key only as "present and well formed", never its letters); once
// started with a listener it answers with organic conversion data, or a failure,
// asynchronously on the timing scheduler.
#include "engine/routines/RoutineScheduler.h"
#include "game/shell/analytics/AppsFlyerSdk.h"
#include "game/shell/analytics/StandInBehaviour.h"

namespace Kelvash::Analytics {

class AnalyticsLog;

class DesktopAppsFlyerSdk final : public IAppsFlyerSdk {
 public:
  DesktopAppsFlyerSdk(AnalyticsLog& log, engine::RoutineScheduler& routines, StandInBehaviour behaviour = {});
  ~DesktopAppsFlyerSdk() override;

  void setIsDebug(bool isDebug) override;
  void initSDK(const std::string& devKey, const std::string& appID, IAppsFlyerConversionData* listener) override;
  void startSDK() override;
  void AFLog(std::string_view tag, std::string_view text) override;
  std::map<std::string, std::string> CallbackStringToDictionary(std::string_view text) override;

  StandInBehaviour& Behaviour() { return _behaviour; }
  bool Started() const { return _started; }

 private:
  engine::Routine Answer();

  AnalyticsLog& _log;
  engine::RoutineScheduler& _routines;
  StandInBehaviour _behaviour;
  engine::RoutineHandle _answer;
  IAppsFlyerConversionData* _listener = nullptr;
  int32_t _listenerId = 0;  // the listener's engine object, checked before each answer
  bool _started = false;
};

}  // namespace Kelvash::Analytics
