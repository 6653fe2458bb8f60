#include "game/progression/date_time_check/DateTimeOnline.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"
#include "engine/storage/SafeJson.h"
#include "game/progression/date_time_check/OnlineDateTimeText.h"
#include "game/progression/date_time_check/TimeServicesConfig.h"

namespace Kelvash::DateTimeCheck {

namespace {
constexpr std::string_view kErrorDownload = "TimeOnline: Error download:";
constexpr std::string_view kParseNull = "TimeOnline: Result parse is null! String result: ";
}  // namespace

// Shared between the routine and the HTTP callback, so that neither outliving the
// other (a cancelled routine, a late answer) touches freed memory.
struct DateTimeOnline::Pending {
  bool done = false;
  engine::HttpResponse response;
};

DateTimeOnline::DateTimeOnline(DateTimeConfig config, engine::HttpClient& http, engine::RoutineScheduler& scheduler)
    : _timeConfig(std::move(config)), _http(http), _scheduler(scheduler) {}

DateTimeOnline::~DateTimeOnline() { StopRequest(); }

void DateTimeOnline::StopRequest() {
  if (_requestId != 0) {
    _http.Cancel(_requestId);
    _requestId = 0;
  }
  _routine.Stop();
}

void DateTimeOnline::TryUpdateDateTime() {
  StopRequest();
  _curAttempt = 0;
  std::string why;
  if (!TimeServicesConfig::IsAllowedUrl(_timeConfig.URL, &why)) {
    // Not a transfer failure: asking again would be refused the same way.
    engine::Log::Error(std::string(kErrorDownload) + " refused " + _timeConfig.URL + ": " + why);
    Fail();
    return;
  }
  StartRequest();
}

void DateTimeOnline::StartRequest() {
  auto pending = std::make_shared<Pending>();
  engine::HttpRequest request;
  request.url = _timeConfig.URL;
  request.timeoutSeconds = TIMEOUT;
  request.maxBodyBytes = MAX_BODY_BYTES;
  _requestId = _http.Get(request, [pending](const engine::HttpResponse& response) {
    pending->response = response;
    pending->done = true;
  });
  _routine = _scheduler.Start(LoadFromServer(std::move(pending)));
}

engine::Routine DateTimeOnline::LoadFromServer(std::shared_ptr<Pending> pending) {
  // The predicate holds a plain pointer: the frame's own `pending` keeps the state
  // alive, and GCC 12 mishandles non-trivial captures in a co_await's temporaries.
  const Pending* state = pending.get();
  // Built in its own statement: GCC 12 destroys a temporary with a destructor inside a
  // co_await expression twice.
  engine::WaitAwaiter answered = engine::Wait::Until([state] { return state->done; });
  co_await answered;
  _requestId = 0;
  // Moved out first: the handlers may start the next attempt at once.
  engine::HttpResponse response = std::move(pending->response);
  if (response.error != engine::HttpError::None) {
    Error(response.errorText.empty() ? std::string(engine::HttpErrorName(response.error)) : response.errorText);
  } else if (!response.Ok()) {
    Error("HTTP status " + std::to_string(response.status));
  } else {
    DownloadComplite(response.body);
  }
}

void DateTimeOnline::Error(const std::string& error) {
  // Informational: offline is an ordinary state, and the manager says once, as a
  // warning, when the chain had to fall back.
  engine::Log::Info(std::string(kErrorDownload) + error);
  ++_curAttempt;
  if (_curAttempt <= COUNT_ATTEMP - 1) {
    StartRequest();
  } else {
    Fail();
  }
}

void DateTimeOnline::DownloadComplite(const std::string& result) {
  if (result.empty()) {
    Fail();
    return;
  }
  const auto json = engine::SafeJson::ParseUntrusted(result);
  if (!json || !json->is_object()) {
    engine::Log::Error(std::string(kParseNull) + result);
    Fail();
    return;
  }
  if (const auto* error = engine::SafeJson::FindMember(*json, _timeConfig.FieldError); error && !error->is_null()) {
    // Services put a text here; anything else that is not null is an error too.
    const std::string text = error->is_string() ? error->get<std::string>() : error->dump();
    if (!text.empty()) {
      engine::Log::Error(std::string(kErrorDownload) + text);
      Fail();
      return;
    }
  }
  std::string text;
  Save::DateTime utc;
  if (!engine::SafeJson::TryGetString(*json, _timeConfig.FieldDateTime, text) ||
      !OnlineDateTimeText::TryReadUtc(text, _timeConfig.AssumeUtcWithoutZone, utc)) {
    engine::Log::Exception(std::runtime_error("TimeOnline: Format Exception Parse Date. String data: " + result +
                                              " and string for parse " + _timeConfig.FieldDateTime));
    Fail();
    return;
  }
  SetDateTime(utc);
  Succeed();
  _isUpdate = true;
}

}  // namespace Kelvash::DateTimeCheck
