#pragma once
// The time-since-boot source: the last online time plus the seconds the device
// has been up since then. It fails when there is no reference or the device has
// restarted since (the boot counter went back), and it never saves a reference
// itself, because it is not reliable; only an online success does.
#include <memory>

#include "game/progression/date_time_check/BaseGetDateTime.h"
#include "game/progression/date_time_check/DateTimeUnasleepData.h"
#include "game/progression/date_time_check/ITimeSystemUnasleep.h"

namespace Kelvash::DateTimeCheck {

class DateTimeSystemUnasleep final : public BaseGetDateTime {
 public:
  explicit DateTimeSystemUnasleep(std::shared_ptr<ITimeSystemUnasleep> timeUnasleep);

  std::string_view ClassName() const override { return "DateTimeSystemUnasleep"; }
  void TryUpdateDateTime() override;
  std::string GetDataForSave(const Save::DateTime& dateTime) override;
  void SetDataForSave(const std::string& rawData) override;

  /// Seconds since boot now; -1 when the reader fails or throws.
  double GetTimeUnasleep();
  /// Null until a reference is restored or saved.
  const DateTimeUnasleepData* Reference() const { return _dateTimeUnasleep.get(); }

 private:
  std::shared_ptr<ITimeSystemUnasleep> _timeUnasleep;
  std::unique_ptr<DateTimeUnasleepData> _dateTimeUnasleep;
};

}  // namespace Kelvash::DateTimeCheck
