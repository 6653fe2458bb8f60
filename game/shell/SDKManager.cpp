/*
 * Runs the start-up of two SDKs as a chain that ends in one event. Initialize creates a persistent
 * object holding both wrappers and starts the Facebook one; its answer, an exception, an already
 * running SDK or the timeout each set the outcome and then call SuccessInit. That method acts
 * once, and it also schedules the delayed AppsFlyer start.
 */
#include "game/shell/SDKManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/EventManager.h"
#include "game/core/events/InitSDKEvent.h"
#include "game/shell/Configs.h"
#include "game/shell/analytics/AnalyticsLog.h"
#include "game/shell/analytics/AppsFlyerWraper.h"
#include "game/shell/analytics/FacebookWrapper.h"

namespace Kelvash {

using Analytics::AppsFlyerWraper;
using Analytics::FacebookWrapper;

SDKManager::SDKManager(EventManager& eventManager, engine::SceneManager& scenes, engine::RoutineScheduler& routines,
                       Analytics::IFacebookSdk& facebook, Analytics::IAppsFlyerSdk& appsFlyer,
                       Analytics::AnalyticsLog& log, const Configs& configs)
    : _eventManager(eventManager),
      _scenes(scenes),
      _routines(routines),
      _facebook(facebook),
      _appsFlyer(appsFlyer),
      _log(log),
      _configs(configs) {}

SDKManager::~SDKManager() {
  // Both routines use this object after their wait, so they must not resume once it is gone. The
  // wrapper belongs to the holder object and may outlive the manager, so its callback is removed
  // too.
  _timeout.Stop();
  _appsFlyerStart.Stop();
  if (FacebookWrapper* fb = _facebookWrapper.Get()) fb->OnInit.Remove<&SDKManager::PostInitFacebook>(this);
}

std::string_view SDKManager::ToString(FacebookStart outcome) {
  switch (outcome) {
    case FacebookStart::NotStarted: return "not started";
    case FacebookStart::Waiting: return "waiting";
    case FacebookStart::Succeeded: return "succeeded";
    case FacebookStart::Failed: return "failed";
    case FacebookStart::AlreadyInitialized: return "already initialized";
    case FacebookStart::NoAnswer: return "no answer";
    case FacebookStart::Error: return "error";
  }
  return "unknown";
}

void SDKManager::Initialize() {
  // The outcome leaves NotStarted below and does not return to it, so a repeated call creates no
  // second holder.
  if (_facebookOutcome != FacebookStart::NotStarted) return;
  engine::GameObject& holder = engine::GameObject::Create(OBJECT_NAME);
  _scenes.DontDestroyOnLoad(holder);
  _appsFlyerWrapper = &holder.AddComponent<AppsFlyerWraper>(_appsFlyer);
  FacebookWrapper* facebook = &holder.AddComponent<FacebookWrapper>(_facebook);
  _facebookWrapper = facebook;

  _facebookOutcome = FacebookStart::Waiting;
  // Subscribed before Init, so an answer given during that call is not lost.
  facebook->OnInit.Add<&SDKManager::PostInitFacebook>(this);
  try {
    facebook->Init();
  } catch (const std::exception& e) {
    engine::Log::Warning(e.what(), facebook);
    _facebookOutcome = FacebookStart::Error;
    SuccessInit();
    return;
  }
  if (!facebook->WaitsForAnswer()) {
    // Already up: activated, and no answer will come.
    _facebookOutcome = FacebookStart::AlreadyInitialized;
    SuccessInit();
    return;
  }
  _timeout = _routines.Start(WaitForFacebook());
}

engine::Routine SDKManager::WaitForFacebook() {
  // Real time, so a paused or slowed game does not stretch the wait.
  co_await engine::Wait::SecondsRealtime(FACEBOOK_ANSWER_TIMEOUT);
  if (_isInit) co_return;
  engine::Log::Warning("The Facebook SDK did not answer; start-up goes on without it");
  _facebookOutcome = FacebookStart::NoAnswer;
  SuccessInit();
}

void SDKManager::PostInitFacebook() {
  FacebookWrapper* facebook = _facebookWrapper.Get();
  // An answer after the timeout changes nothing: the outcome stays NoAnswer and no second event
  // goes out.
  if (_isInit) {
    engine::Log::Warning("The Facebook SDK answered after start-up had gone on without it", facebook);
    return;
  }
  _timeout.Stop();
  _facebookOutcome = facebook && facebook->Initialized() ? FacebookStart::Succeeded : FacebookStart::Failed;
  // The tracking call is made after a failed start as well, and an exception from it must not keep
  // SuccessInit from running.
  try {
    if (facebook) facebook->SetAdvertiserTrackingEnabled(true);
  } catch (const std::exception& e) {
    engine::Log::Warning(e.what(), facebook);
  }
  SuccessInit();
}

void SDKManager::SuccessInit() {
  if (_isInit) return;
  _appsFlyerStart = _routines.Start(StartAppsFlyerLater());
  // Set before the event is sent, so a handler that asks IsInit() already gets true. Callers set
  // the outcome beforehand because the log line below records it.
  _isInit = true;
  _log.Write({{"sdk", "game"}, {"call", "FirstStageFinished"}, {"facebook", ToString(_facebookOutcome)}});
  _eventManager.Send(InitSDKEvent());
}

engine::Routine SDKManager::StartAppsFlyerLater() {
  co_await engine::Wait::Seconds(APPS_FLYER_DELAY);
  // The holder object may have been destroyed during the delay, in which case the reference yields
  // null and nothing starts. The configuration is read only now, so it must live as long as the
  // manager.
  if (AppsFlyerWraper* appsFlyer = _appsFlyerWrapper.Get())
    appsFlyer->Init(_configs.AppsFlyerDevKey, _configs.AppsFlyerAppID, false, false);
}

}  // namespace Kelvash
