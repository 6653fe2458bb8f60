/*
 * Plays the social SDK's start-up without the real service. Init schedules Answer, which waits,
 * settles the initialized state, logs it and then calls the completion callback. Calls are logged
 * before they take effect, so even an Init that throws leaves its line.
 */
#include "game/shell/analytics/DesktopFacebookSdk.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/shell/analytics/AnalyticsLog.h"

namespace Kelvash::Analytics {

namespace {
nlohmann::json Call(const char* name) { return {{"sdk", "facebook"}, {"call", name}}; }
}  // namespace

DesktopFacebookSdk::DesktopFacebookSdk(AnalyticsLog& log, engine::RoutineScheduler& routines,
                                       StandInBehaviour behaviour)
    : _log(log), _routines(routines), _behaviour(behaviour), _initialized(behaviour.alreadyInitialized) {}

// Answer works on this object's members, so it is stopped before they go.
DesktopFacebookSdk::~DesktopFacebookSdk() { _answer.Stop(); }

void DesktopFacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
  _log.Write(Call("Init"));
  if (_behaviour.throwOnInit) throw std::runtime_error("The Facebook SDK is not available on this device");
  // The callback is dropped here, so a caller waiting for it keeps waiting.
  if (_behaviour.answer == StandInBehaviour::Answer::Never) return;
  // A second Init replaces a pending answer; the earlier callback is then not called.
  _answer.Stop();
  _answer = _routines.Start(Answer(std::move(onInitComplete)));
}

// The callback is taken by value so that the coroutine owns it across the wait, after Init has
// returned.
engine::Routine DesktopFacebookSdk::Answer(std::function<void()> onInitComplete) {
  co_await engine::Wait::SecondsRealtime(_behaviour.answerAfterSeconds);
  // Set before the callback, which may ask IsInitialized. A failure leaves the flag as it was, so
  // an SDK that was already up stays up.
  if (_behaviour.answer == StandInBehaviour::Answer::Succeed) _initialized = true;
  nlohmann::json answer = Call("InitAnswer");
  answer["initialized"] = _initialized;
  _log.Write(answer);
  if (onInitComplete) onInitComplete();
}

void DesktopFacebookSdk::ActivateApp() { _log.Write(Call("ActivateApp")); }

void DesktopFacebookSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                     const AppEventParameters& parameters) {
  nlohmann::json line = Call("LogAppEvent");
  line["name"] = name;
  // A missing value is written as null, which keeps it distinct from 0.
  line["valueToSum"] = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json(nullptr);
  nlohmann::json params = nlohmann::json::object();
  for (const auto& [key, value] : parameters) params[key] = value;
  line["parameters"] = std::move(params);
  _log.Write(line);
}

}  // namespace Kelvash::Analytics
