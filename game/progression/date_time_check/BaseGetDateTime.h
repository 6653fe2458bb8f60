#pragma once
// One source of the trusted clock's chain. A source is asked with
// TryUpdateDateTime() and answers, now or frames later, by calling exactly one of
// its two callbacks; on success DateTime holds what it found (UTC).
#include <string>
#include <string_view>

#include "engine/core/Delegate.h"
#include "game/progression/save/DateTime.h"

namespace Kelvash::DateTimeCheck {

class BaseGetDateTime {
 public:
  virtual ~BaseGetDateTime() = default;

  engine::Delegate<void()> OnSuccessTimeUpdate;
  engine::Delegate<void()> OnFailTimeUpdate;

  const Save::DateTime& DateTime() const { return _dateTime; }

  /// The source's class name, the key of its saved reference.
  virtual std::string_view ClassName() const = 0;
  /// Whether a time from this source may become the reference of the others.
  virtual bool IsReliable() const { return false; }
  virtual void TryUpdateDateTime() = 0;
  /// The persistent reference for the trusted time `dateTime`; empty: nothing to save.
  virtual std::string GetDataForSave(const Save::DateTime& dateTime) {
    (void)dateTime;
    return {};
  }
  virtual void SetDataForSave(const std::string& rawData) { (void)rawData; }

 protected:
  void SetDateTime(const Save::DateTime& value) { _dateTime = value; }
  void Succeed() {
    if (OnSuccessTimeUpdate) OnSuccessTimeUpdate();
  }
  void Fail() {
    if (OnFailTimeUpdate) OnFailTimeUpdate();
  }

 private:
  Save::DateTime _dateTime;
};

}  // namespace Kelvash::DateTimeCheck
