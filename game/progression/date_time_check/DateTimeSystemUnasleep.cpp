/*
 * Works out the current time from a saved pair, a trusted time and the seconds since boot at that
 * moment, by adding the boot seconds passed since then. GetDataForSave records the pair,
 * SetDataForSave restores it, and TryUpdateDateTime answers from it before returning.
 */
#include "game/progression/date_time_check/DateTimeSystemUnasleep.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Kelvash::DateTimeCheck {

DateTimeSystemUnasleep::DateTimeSystemUnasleep(std::shared_ptr<ITimeSystemUnasleep> timeUnasleep)
    : _timeUnasleep(std::move(timeUnasleep)) {}

// A missing clock, an exception and a non-finite reading all become -1, so callers need only test
// the sign.
double DateTimeSystemUnasleep::GetTimeUnasleep() {
  if (!_timeUnasleep) return -1;
  try {
    const double seconds = _timeUnasleep->GetTimeUnasleep();
    return std::isfinite(seconds) ? seconds : -1;
  } catch (...) {
    return -1;
  }
}

std::string DateTimeSystemUnasleep::GetDataForSave(const Save::DateTime& dateTime) {
  _dateTimeUnasleep = std::make_unique<DateTimeUnasleepData>();
  _dateTimeUnasleep->DateTime = dateTime;
  _dateTimeUnasleep->Unasleep = GetTimeUnasleep();
  return _dateTimeUnasleep->ToJson();
}

void DateTimeSystemUnasleep::SetDataForSave(const std::string& rawData) {
  try {
    _dateTimeUnasleep = std::make_unique<DateTimeUnasleepData>(DateTimeUnasleepData::FromJson(rawData));
  } catch (const std::exception& e) {
    engine::Log::Exception(e);
    _dateTimeUnasleep = std::make_unique<DateTimeUnasleepData>();
  }
}

void DateTimeSystemUnasleep::TryUpdateDateTime() {
  const double now = GetTimeUnasleep();
  const DateTimeUnasleepData* reference = _dateTimeUnasleep.get();
  // A pair recorded while the boot clock gave no reading holds -1 and is refused here.
  if (now <= 0 || !reference || reference->DateTime.IsZero() || reference->Unasleep < 0) {
    Fail();
    return;
  }
  // Saved at 500 s with 12:00:00, a reading of 800 s gives 12:05:00; a reading of 200 s gives -300
  // and fails.
  const double elapsed = now - reference->Unasleep;
  if (elapsed < 0) {  // restarted since the reference, and not yet up as long
    Fail();
    return;
  }
  SetDateTime(Save::DateTime::FromTicksUtc(reference->DateTime.Ticks).AddSeconds(elapsed));
  Succeed();
}

}  // namespace Kelvash::DateTimeCheck
