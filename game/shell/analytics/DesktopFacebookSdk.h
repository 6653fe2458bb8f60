#pragma once
// The social SDK on a desktop: every call becomes a line of the analytics log;
// initialisation answers asynchronously on the timing scheduler as the behaviour says.
#include "engine/routines/RoutineScheduler.h"
#include "game/shell/analytics/FacebookSdk.h"
#include "game/shell/analytics/StandInBehaviour.h"

namespace Kelvash::Analytics {

class AnalyticsLog;

class DesktopFacebookSdk final : public IFacebookSdk {
 public:
  DesktopFacebookSdk(AnalyticsLog& log, engine::RoutineScheduler& routines, StandInBehaviour behaviour = {});
  ~DesktopFacebookSdk() override;

  bool IsInitialized() const override { return _initialized; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onGameShown) override;
  void ActivateApp() override;
  void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                   const AppEventParameters& parameters) override;

  StandInBehaviour& Behaviour() { return _behaviour; }

 private:
  engine::Routine Answer(std::function<void()> onInitComplete);

  AnalyticsLog& _log;
  engine::RoutineScheduler& _routines;
  StandInBehaviour _behaviour;
  engine::RoutineHandle _answer;
  bool _initialized;
};

}  // namespace Kelvash::Analytics
