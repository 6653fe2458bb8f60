/*
 * Settles the current time by driving an ordered list of sources through two callbacks. Initialize
 * builds the list, hands out the saved references and asks the first source; a failure moves
 * _indexActive on and asks the next. A success or an exhausted list sets _dateTime and goes
 * through PostInit, which announces the time and starts the routine that advances it. A source may
 * answer inside TryUpdateDateTime, so all of this can happen before Initialize returns.
 */
#include "game/progression/date_time_check/DateTimeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/core/events/DateTimeSettingEvent.h"
#include "game/progression/date_time_check/DateTimeOnline.h"
#include "game/progression/date_time_check/DateTimeSystemUnasleep.h"
#include "game/progression/date_time_check/TimeSystemUnasleepBootClock.h"
#include "game/progression/date_time_check/DateTimeSaveData.h"
#include "game/progression/save/SaveManager.h"

namespace Kelvash::DateTimeCheck {

using Save::DateTime;

DateTimeManager::DateTimeManager(EventManager& eventManager, Save::SaveManager& saveManager, engine::HttpClient& http,
                                 engine::RoutineScheduler& scheduler, TimeServicesConfig services, Platform platform)
    : _eventManager(eventManager),
      _saveManager(saveManager),
      _http(http),
      _scheduler(scheduler),
      _services(std::move(services)),
      _platform(std::move(platform)) {
  // Only members left empty are filled, so a caller can replace one clock and keep the other
  // defaults; later code calls DeviceUtcNow and RealSeconds without a check.
  if (!_platform.TimeUnasleep) _platform.TimeUnasleep = std::make_shared<TimeSystemUnasleepBootClock>();
  if (!_platform.DeviceUtcNow) _platform.DeviceUtcNow = [] { return DateTime::UtcNow(); };
  if (!_platform.RealSeconds) _platform.RealSeconds = [] { return engine::Time::UnscaledTimeAsDouble(); };
}

DateTimeManager::~DateTimeManager() { Dispose(); }

void DateTimeManager::Dispose() {
  _updateRoutine.Stop();
  StopSources();
}

void DateTimeManager::StopSources() {
  // Sources cancel their own requests and routines when they go.
  _getDateTimes.clear();
}

DateTime DateTimeManager::GetDate() const {
  // Removes the ticks since midnight: with D ticks per day, 3D + 5 becomes 3D. The kind is kept.
  return {_dateTime.Ticks - _dateTime.Ticks % DateTime::TicksPerDay, _dateTime.Kind};
}

void DateTimeManager::Initialize() {
  _saveData = _saveManager.GetSaveData<DateTimeSaveData>();
  _dateTime = _platform.DeviceUtcNow();
  _isTimeValidate = false;
  CreateOnlineConfig();
  InitGetDateTime();
  // Needs the sources to exist and must come before the first is asked, because the
  // time-since-boot source can answer only from a reference it already holds.
  LoadData();
  _indexActive = 0;
  // Index 0 exists even without services, since InitGetDateTime appends the time-since-boot source
  // in any case.
  _getDateTimes[0]->TryUpdateDateTime();
}

void DateTimeManager::CreateOnlineConfig() { _onlineConfigs = _services.Services; }

void DateTimeManager::InitGetDateTime() {
  StopSources();
  for (const DateTimeConfig& config : _onlineConfigs) {
    _getDateTimes.push_back(std::make_unique<DateTimeOnline>(config, _http, _scheduler));
  }
  // Added last, so it is asked only after every online service has failed.
  _getDateTimes.push_back(std::make_unique<DateTimeSystemUnasleep>(_platform.TimeUnasleep));
  for (auto& source : _getDateTimes) {
    source->OnSuccessTimeUpdate = engine::Delegate<void()>::Bind<&DateTimeManager::OnSuccessGetTime>(this);
    source->OnFailTimeUpdate = engine::Delegate<void()>::Bind<&DateTimeManager::OnFailGetTime>(this);
  }
}

void DateTimeManager::LoadData() {
  if (!_saveData || !_saveData->DateTimeDatas || _saveData->DateTimeDatas->Empty()) return;
  for (auto& source : _getDateTimes) {
    if (const std::string* raw = _saveData->DateTimeDatas->Find(std::string(source->ClassName()))) {
      source->SetDataForSave(*raw);
    }
  }
}

void DateTimeManager::SaveData() {
  if (!_saveData) return;
  // Starts from an empty map, so only texts the sources return this time are kept.
  _saveData->DateTimeDatas.emplace();
  for (auto& source : _getDateTimes) {
    std::string text = source->GetDataForSave(_dateTime);
    if (!text.empty()) _saveData->DateTimeDatas->Set(std::string(source->ClassName()), std::move(text));
  }
  _saveManager.Save();
}

void DateTimeManager::PostInit() {
  // Set before the event, so that a listener asking the clock finds it validated.
  _isTimeValidate = true;
  _eventManager.Send(DateTimeSettingEvent{});
  // An earlier routine counts from an older settled time and would keep overwriting _dateTime with
  // it.
  _updateRoutine.Stop();
  _updateRoutine = _scheduler.Start(UpdateTime());
}

void DateTimeManager::UseLocalTime() {
  // Without services (an offline run, such as a seeded headless batch) none was asked,
  // so there is nothing to warn about each match.
  if (_onlineConfigs.empty())
    engine::Log::Info("Trusted clock: offline; the device clock is used");
  else
    engine::Log::Warning("Trusted clock: no time service answered; the device clock is used");
  // Read again, because the value from Initialize is older by however long the chain waited for
  // answers.
  _dateTime = _platform.DeviceUtcNow();
  PostInit();
}

void DateTimeManager::OnSuccessGetTime() {
  BaseGetDateTime& source = *_getDateTimes[static_cast<size_t>(_indexActive)];
  _dateTime = DateTime::FromTicksUtc(source.DateTime().Ticks);
  PostInit();
  // Only a reliable time renews the reference. A time counted since boot was itself derived from
  // the saved one, so it is not written back.
  if (source.IsReliable()) {
    SaveData();
    _isTimeOnline = true;
  } else {
    engine::Log::Warning("Trusted clock: no time service answered; the time since boot is counted from the last online reading");
    _isTimeOnline = false;
  }
}

void DateTimeManager::OnFailGetTime() {
  ++_indexActive;
  // With two services the list holds three sources: index 2 is the time since boot, and reaching 3
  // means that all have failed.
  if (_indexActive >= static_cast<int>(_getDateTimes.size())) {
    UseLocalTime();
  } else {
    _getDateTimes[static_cast<size_t>(_indexActive)]->TryUpdateDateTime();
  }
}

engine::Routine DateTimeManager::UpdateTime() {
  // Measured from the settled moment rather than summed frame by frame, so that
  // rounding of per-frame deltas never accumulates over a long session.
  const DateTime settled = _dateTime;
  const double settledAt = _platform.RealSeconds();
  co_await engine::Wait::NextFrame();
  for (;;) {
    // Settled at 12:00:00 with the real clock at 50.0, a frame at 53.5 gives 12:00:03.5.
    _dateTime = settled.AddSeconds(_platform.RealSeconds() - settledAt);
    co_await engine::Wait::NextFrame();
  }
}

}  // namespace Kelvash::DateTimeCheck
