// What the time services answer and the stored boot-clock reference: the clock
// source reads any body to a success or a failure, never a crash or a throw.
#include <stdexcept>

#include "FuzzSupport.h"
#include "engine/http/HttpClient.h"
#include "engine/routines/RoutineScheduler.h"
#include "game/progression/date_time_check/DateTimeOnline.h"
#include "game/progression/date_time_check/DateTimeUnasleepData.h"
#include "game/progression/date_time_check/OnlineDateTimeText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  static engine::HttpClient http;
  static engine::RoutineScheduler scheduler;
  const std::string text(fuzz::Text(data, size));

  Kelvash::DateTimeCheck::DateTimeConfig config;
  config.URL = "https://127.0.0.1:9/api";
  config.FieldDateTime = "utc_datetime";
  config.FieldError = "error";
  Kelvash::DateTimeCheck::DateTimeOnline online(config, http, scheduler);
  online.DownloadComplite(text);

  Kelvash::Save::DateTime out;
  (void)Kelvash::DateTimeCheck::OnlineDateTimeText::TryReadUtc(text, size % 2 == 0, out);
  // Throws on a bad reference by design; its caller logs and starts afresh.
  try {
    (void)Kelvash::DateTimeCheck::DateTimeUnasleepData::FromJson(text);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
