#pragma once
// A trusted clock wired the way the game wires it, on a headless engine, with the
// device's clocks replaced by values the test sets. Time services are loopback
// servers (DateTimeTestServer.h); the HTTP client's answers are delivered in the
// engine's update phase, before the routines that wait for them.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/EventManager.h"
#include "game/core/events/DateTimeSettingEvent.h"
#include "game/progression/date_time_check/DateTimeManager.h"
#include "game/progression/date_time_check/DateTimeSaveData.h"
#include "game/progression/date_time_check/DateTimeSystemUnasleep.h"
#include "game/progression/date_time_check/DateTimeUnasleepData.h"
#include "game/progression/save/SaveManager.h"

namespace Kelvash::DateTimeCheck::test {

using Save::DateTime;

/// 2026-03-01T10:00:00Z plus `seconds`.
inline DateTime At(double seconds = 0) {
  DateTime t;
  DateTime::TryFromFields(2026, 3, 1, 10, 0, 0, 0, Save::DateTimeKind::Utc, t);
  return t.AddSeconds(seconds);
}

/// Keeps the expected error messages of a test off the console; the capture still sees them.
class QuietConsole {
 public:
  QuietConsole() { engine::Log::SetConsoleEnabled(false); }
  ~QuietConsole() { engine::Log::SetConsoleEnabled(true); }
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;
};

class SettableBootClock final : public ITimeSystemUnasleep {
 public:
  double Seconds = -1;
  double GetTimeUnasleep() override { return Seconds; }
};

inline Save::SaveDataRegistry ClockRegistry() {
  Save::SaveDataRegistry registry;
  registry.AddLocal<DateTimeSaveData>();
  return registry;
}

/// The usual pair of services: {URL, "utc_datetime", "error"} then {URL, "currentDateTime", "error"}.
inline TimeServicesConfig Services(const std::string& first, const std::string& second) {
  TimeServicesConfig config;
  config.Services.push_back({first, "utc_datetime", "error"});
  config.Services.push_back({second, "currentDateTime", "error"});
  return config;
}

class ClockRig {
 public:
  /// The device clock reads `DeviceNow`, deliberately far from the services' times.
  DateTime DeviceNow = DateTime::FromTicksUtc(At().Ticks + 400 * DateTime::TicksPerDay);
  std::shared_ptr<SettableBootClock> Boot = std::make_shared<SettableBootClock>();
  int Settlements = 0;

  ClockRig() : _engine(engine::EngineSettings{}) {
    _hook = _engine.AddHook(engine::FramePhase::Update, [this] { Http.DeliverCompleted(); }, -1000);
    Bus.Subscribe<DateTimeSettingEvent>(engine::Delegate<void()>::FromLambda(this, "rig.settled", [this] { ++Settlements; }));
  }
  ~ClockRig() {
    Clock.reset();
    _engine.RemoveHook(_hook);
  }

  /// Stores a reference for the time-since-boot source, as an earlier run would have.
  void StoreReference(const std::string& rawText) {
    Save::SaveManager earlier(Store, ClockRegistry());
    earlier.Initialize();
    auto* record = earlier.GetSaveData<DateTimeSaveData>();
    record->DateTimeDatas.emplace();
    record->DateTimeDatas->Set("DateTimeSystemUnasleep", rawText);
    earlier.Save();
    earlier.Tick();
  }
  void StoreReference(const DateTime& dateTime, double unasleep) {
    StoreReference(DateTimeUnasleepData{dateTime, unasleep}.ToJson());
  }

  void Start(TimeServicesConfig services) {
    SaveStore.Initialize();
    Clock = MakeClock(std::move(services));
    Clock->Initialize();
  }
  /// Another clock in the same world (same store, client and routines); not started.
  std::unique_ptr<DateTimeManager> MakeClock(TimeServicesConfig services) {
    DateTimeManager::Platform platform;
    platform.TimeUnasleep = Boot;
    platform.DeviceUtcNow = [this] { return DeviceNow; };
    return std::make_unique<DateTimeManager>(Bus, SaveStore, Http, _engine.Routines(), std::move(services), platform);
  }

  void Frame(float seconds = 0.02f) {
    _engine.Step(seconds);
    SaveStore.Tick();
  }
  /// Steps frames (sleeping a little between them, so that real requests can
  /// progress) until the time is validated; false after `giveUpSeconds`.
  bool RunUntilValidated(double giveUpSeconds = 60) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(giveUpSeconds);
    while (!Clock->IsTimeValidate()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  const DateTimeSaveData& Record() { return *SaveStore.GetSaveData<DateTimeSaveData>(); }

  QuietConsole Quiet;
  engine::LogCapture Logs;
  EventManager Bus;
  engine::MemoryKeyValueStore Store;
  Save::SaveManager SaveStore{Store, ClockRegistry()};
  engine::HttpClient Http;
  std::unique_ptr<DateTimeManager> Clock;

 private:
  engine::Engine _engine;
  int _hook = 0;
};

}  // namespace Kelvash::DateTimeCheck::test
