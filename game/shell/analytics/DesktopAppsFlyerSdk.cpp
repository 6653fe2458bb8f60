/*
 * Stands in for the attribution SDK by logging calls and playing a delayed answer. initSDK stores
 * the listener, startSDK starts one Answer routine for it, and Answer calls the listener back
 * after the wait. Without a listener stored before startSDK, no answer is scheduled.
 */
#include "game/shell/analytics/DesktopAppsFlyerSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "game/shell/Configs.h"
#include "game/shell/analytics/AnalyticsLog.h"

namespace Kelvash::Analytics {

namespace {
nlohmann::json Call(const char* name) { return {{"sdk", "appsflyer"}, {"call", name}}; }
}  // namespace

DesktopAppsFlyerSdk::DesktopAppsFlyerSdk(AnalyticsLog& log, engine::RoutineScheduler& routines,
                                         StandInBehaviour behaviour)
    : _log(log), _routines(routines), _behaviour(behaviour) {}

// The routine uses this object's members, so it must not run on after them.
DesktopAppsFlyerSdk::~DesktopAppsFlyerSdk() { _answer.Stop(); }

void DesktopAppsFlyerSdk::setIsDebug(bool isDebug) {
  nlohmann::json line = Call("setIsDebug");
  line["isDebug"] = isDebug;
  _log.Write(line);
}

void DesktopAppsFlyerSdk::initSDK(const std::string& devKey, const std::string& appID,
                                  IAppsFlyerConversionData* listener) {
  nlohmann::json line = Call("initSDK");
  line["devKey"] = devKey.empty() ? "missing" : Configs::IsWellFormedDevKey(devKey) ? "present" : "malformed";
  line["appID"] = appID;
  line["listener"] = listener != nullptr;
  _log.Write(line);
  _listener = listener;
  // The listener interface is not itself an engine object, so a cross-cast looks for one; id 0
  // means none, and Answer then skips the liveness check.
  auto* object = dynamic_cast<engine::Object*>(listener);
  _listenerId = object ? object->GetInstanceID() : 0;
}

void DesktopAppsFlyerSdk::startSDK() {
  nlohmann::json line = Call("startSDK");
  line["alreadyStarted"] = _started;
  _log.Write(line);
  // A repeated start is logged but schedules no second answer.
  if (_started) return;
  _started = true;
  if (_listener && _behaviour.answer != StandInBehaviour::Answer::Never) _answer = _routines.Start(Answer());
}

engine::Routine DesktopAppsFlyerSdk::Answer() {
  co_await engine::Wait::SecondsRealtime(_behaviour.answerAfterSeconds);
  // The listener may be destroyed during the wait; the id reveals that without touching the
  // pointer.
  if (!_listener || (_listenerId && !engine::Object::IsAlive(_listenerId))) co_return;
  if (_behaviour.answer == StandInBehaviour::Answer::Succeed)
    _listener->onConversionDataSuccess(R"({"af_status":"Organic","is_first_launch":"true"})");
  else
    _listener->onConversionDataFail("no attribution service on this device");
}

void DesktopAppsFlyerSdk::AFLog(std::string_view tag, std::string_view text) {
  nlohmann::json line = Call("AFLog");
  line["tag"] = tag;
  line["text"] = text;
  _log.Write(line);
}

std::map<std::string, std::string> DesktopAppsFlyerSdk::CallbackStringToDictionary(std::string_view text) {
  std::map<std::string, std::string> out;
  // The false turns exceptions off: bad text gives a discarded value, which is no object, so the
  // map comes back empty.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return out;
  // Strings are copied without quotes, other values as JSON text: {"a":"x","n":1} gives x and 1.
  for (const auto& [key, value] : json.items()) out[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return out;
}

}  // namespace Kelvash::Analytics
