#pragma once
// Brings up the two outside SDKs at application start: the social SDK first; once
// it has answered (the first stage), InitSDKEvent goes out on the bus and the
// attribution SDK starts 3.5 s later. Nothing else in the game reports analytics.
//
// The first stage always ends: when the social SDK answers, when it was already
// up (after the activation), when its start throws (a warning), or after
// FACEBOOK_ANSWER_TIMEOUT real seconds without an answer (a warning). How it
// ended is kept in FacebookOutcome() and written to the analytics log; a failed
// start is not reported as a success.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/routines/RoutineScheduler.h"

class EventManager;
namespace engine {
class SceneManager;
}

namespace Kelvash {

struct Configs;

namespace Analytics {
class AnalyticsLog;
class AppsFlyerWraper;
class FacebookWrapper;
class IAppsFlyerSdk;
class IFacebookSdk;
}  // namespace Analytics

class SDKManager {
 public:
  enum class FacebookStart { NotStarted, Waiting, Succeeded, Failed, AlreadyInitialized, NoAnswer, Error };
  /// Scaled seconds between the first stage and the attribution start.
  static constexpr float APPS_FLYER_DELAY = 3.5f;
  /// Real seconds the first stage waits for the social SDK's answer.
  static constexpr float FACEBOOK_ANSWER_TIMEOUT = 10.0f;
  static constexpr const char* OBJECT_NAME = "[Analytics]";

  SDKManager(EventManager& eventManager, engine::SceneManager& scenes, engine::RoutineScheduler& routines,
             Analytics::IFacebookSdk& facebook, Analytics::IAppsFlyerSdk& appsFlyer, Analytics::AnalyticsLog& log,
             const Configs& configs);
  ~SDKManager();
  SDKManager(const SDKManager&) = delete;
  SDKManager& operator=(const SDKManager&) = delete;

  void Initialize();

  /// True for good once the first stage has finished.
  bool IsInit() const { return _isInit; }
  FacebookStart FacebookOutcome() const { return _facebookOutcome; }
  Analytics::FacebookWrapper* GetFacebookWrapper() const { return _facebookWrapper.Get(); }
  Analytics::AppsFlyerWraper* GetAppsFlyerWrapper() const { return _appsFlyerWrapper.Get(); }

  static std::string_view ToString(FacebookStart outcome);

 private:
  void PostInitFacebook();
  void SuccessInit();
  engine::Routine WaitForFacebook();
  engine::Routine StartAppsFlyerLater();

  EventManager& _eventManager;
  engine::SceneManager& _scenes;
  engine::RoutineScheduler& _routines;
  Analytics::IFacebookSdk& _facebook;
  Analytics::IAppsFlyerSdk& _appsFlyer;
  Analytics::AnalyticsLog& _log;
  const Configs& _configs;
  engine::Ref<Analytics::FacebookWrapper> _facebookWrapper;
  engine::Ref<Analytics::AppsFlyerWraper> _appsFlyerWrapper;
  engine::RoutineHandle _timeout;
  engine::RoutineHandle _appsFlyerStart;
  FacebookStart _facebookOutcome = FacebookStart::NotStarted;
  bool _isInit = false;
};

}  // namespace Kelvash
