#pragma once
// A public UTC time service as a clock source. A start makes up to COUNT_ATTEMP
// requests, retrying only transfer failures (no connection, deadline passed, an
// HTTP error status); an answer that arrives but is unusable ends the start.
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "game/progression/date_time_check/BaseGetDateTime.h"
#include "game/progression/date_time_check/DateTimeConfig.h"

namespace engine {
class HttpClient;
}

namespace Kelvash::DateTimeCheck {

class DateTimeOnline final : public BaseGetDateTime {
 public:
  static constexpr int COUNT_ATTEMP = 3;
  /// Seconds per request, from asking to the last byte of the answer.
  static constexpr double TIMEOUT = 3.0;
  /// Real answers are under 1 KiB; anything past this is not a time answer.
  static constexpr size_t MAX_BODY_BYTES = 64 * 1024;

  /// `http` delivers its answers on the main thread; `scheduler` runs the request routine.
  DateTimeOnline(DateTimeConfig config, engine::HttpClient& http, engine::RoutineScheduler& scheduler);
  ~DateTimeOnline() override;
  DateTimeOnline(const DateTimeOnline&) = delete;
  DateTimeOnline& operator=(const DateTimeOnline&) = delete;

  std::string_view ClassName() const override { return "DateTimeOnline"; }
  bool IsReliable() const override { return true; }
  void TryUpdateDateTime() override;

  /// Completion handlers of the request routine.
  void DownloadComplite(const std::string& result);
  void Error(const std::string& error);

  bool IsUpdateTime() const { return _isUpdate; }
  int CurAttempt() const { return _curAttempt; }
  const DateTimeConfig& Config() const { return _timeConfig; }

 private:
  struct Pending;

  void StartRequest();
  engine::Routine LoadFromServer(std::shared_ptr<Pending> pending);
  void StopRequest();

  DateTimeConfig _timeConfig;
  engine::HttpClient& _http;
  engine::RoutineScheduler& _scheduler;
  engine::RoutineHandle _routine;
  uint64_t _requestId = 0;
  int _curAttempt = 0;
  bool _isUpdate = false;
};

}  // namespace Kelvash::DateTimeCheck
