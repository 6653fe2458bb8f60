/*
 * Turns the boot-time reference into JSON text and back. Writing puts the time through the save
 * records' date-time format; reading parses the text with a depth limit, then checks the two
 * members separately and throws std::runtime_error on a malformed one.
 */
#include "game/progression/date_time_check/DateTimeUnasleepData.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/storage/SafeJson.h"

namespace Kelvash::DateTimeCheck {

std::string DateTimeUnasleepData::ToJson() const {
  // The ordered type keeps "DateTime" ahead of "Unasleep" in the text.
  nlohmann::ordered_json json;
  json["DateTime"] = Save::DateTimeText::Format(DateTime);
  json["Unasleep"] = Unasleep;
  return json.dump();
}

DateTimeUnasleepData DateTimeUnasleepData::FromJson(std::string_view text) {
  std::string error;
  const auto json = engine::SafeJson::ParseUntrusted(text, engine::SafeJson::kDefaultMaxDepth, &error);
  if (!json) throw std::runtime_error("DateTimeUnasleepData: " + error);
  if (!json->is_object()) throw std::runtime_error("DateTimeUnasleepData: not a JSON object");
  DateTimeUnasleepData data;
  // An explicit null counts as absent, so {"DateTime":null,"Unasleep":5000.0} yields the zero
  // date-time and 5000 seconds.
  if (const auto* member = engine::SafeJson::FindMember(*json, "DateTime"); member && !member->is_null()) {
    std::string value;
    if (!engine::SafeJson::TryGetString(*json, "DateTime", value) || !Save::DateTimeText::TryParse(value, data.DateTime)) {
      throw std::runtime_error("DateTimeUnasleepData: \"DateTime\" is not a date-time: " + member->dump());
    }
  }
  if (const auto* member = engine::SafeJson::FindMember(*json, "Unasleep"); member && !member->is_null()) {
    if (!engine::SafeJson::TryGetDouble(*json, "Unasleep", data.Unasleep)) {
      throw std::runtime_error("DateTimeUnasleepData: \"Unasleep\" is not a number: " + member->dump());
    }
  }
  return data;
}

}  // namespace Kelvash::DateTimeCheck
