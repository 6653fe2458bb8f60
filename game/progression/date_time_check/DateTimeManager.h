#pragma once
// The trusted clock. At start-up it walks a chain of sources, one at a time:
// the online time services (in settings order), then the time since boot measured
// against the last online reading, and at worst the device clock. Once one has
// answered, the time is validated and advances every frame by real (unscaled)
// seconds, so slow motion or a pause does not hold it back. The shop reads it.
//
// Each online success saves a new reference for the time-since-boot source in
// the local save group ("DateTimeSaveData").
#include <functional>
#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "game/core/di/ContainerHooks.h"
#include "game/progression/date_time_check/BaseGetDateTime.h"
#include "game/progression/date_time_check/DateTimeConfig.h"
#include "game/progression/date_time_check/ITimeSystemUnasleep.h"
#include "game/progression/date_time_check/ITrustedClock.h"
#include "game/progression/date_time_check/TimeServicesConfig.h"
#include "game/progression/save/DateTime.h"

class EventManager;

namespace engine {
class HttpClient;
}

namespace Kelvash::Save {
class SaveManager;
}

namespace Kelvash::DateTimeCheck {
class DateTimeSaveData;
}

namespace Kelvash::DateTimeCheck {

class DateTimeManager final : public ITrustedClock, public Core::IInitializable, public Core::IDisposable {
 public:
  /// What the clock reads from the device; every member has a default.
  struct Platform {
    /// Seconds since boot; default: the Linux boot clock.
    std::shared_ptr<ITimeSystemUnasleep> TimeUnasleep;
    /// The device clock, UTC; default: the system clock.
    std::function<Save::DateTime()> DeviceUtcNow;
    /// Real seconds that run on under a time scale of 0; default: the engine's unscaled time.
    std::function<double()> RealSeconds;
  };

  DateTimeManager(EventManager& eventManager, Save::SaveManager& saveManager, engine::HttpClient& http,
                  engine::RoutineScheduler& scheduler, TimeServicesConfig services, Platform platform = {});
  ~DateTimeManager() override;
  DateTimeManager(const DateTimeManager&) = delete;
  DateTimeManager& operator=(const DateTimeManager&) = delete;

  void Initialize() override;
  /// Stops the chain and the advance; pending requests are cancelled.
  void Dispose() override;

  /// The current trusted UTC time; before validation, the device clock at start-up.
  const Save::DateTime& GetDateTime() const override { return _dateTime; }
  /// The date part of GetDateTime (time of day zero).
  Save::DateTime GetDate() const;

  bool IsTimeValidate() const override { return _isTimeValidate; }
  void SetIsTimeValidate(bool value) { _isTimeValidate = value; }
  bool IsTimeOnline() const { return _isTimeOnline; }
  void SetIsTimeOnline(bool value) { _isTimeOnline = value; }

  /// The chain in asking order, and the index of the source asked now.
  const std::vector<std::unique_ptr<BaseGetDateTime>>& Sources() const { return _getDateTimes; }
  int IndexActive() const { return _indexActive; }

  // Steps of start-up and of walking the chain.
  void CreateOnlineConfig();
  void InitGetDateTime();
  void LoadData();
  void SaveData();
  void PostInit();
  void UseLocalTime();
  void OnSuccessGetTime();
  void OnFailGetTime();

 private:
  engine::Routine UpdateTime();
  void StopSources();

  EventManager& _eventManager;
  Save::SaveManager& _saveManager;
  engine::HttpClient& _http;
  engine::RoutineScheduler& _scheduler;
  TimeServicesConfig _services;
  Platform _platform;

  DateTimeSaveData* _saveData = nullptr;
  std::vector<DateTimeConfig> _onlineConfigs;
  std::vector<std::unique_ptr<BaseGetDateTime>> _getDateTimes;
  int _indexActive = 0;
  Save::DateTime _dateTime;
  engine::RoutineHandle _updateRoutine;
  bool _isTimeValidate = false;
  bool _isTimeOnline = false;
};

}  // namespace Kelvash::DateTimeCheck
