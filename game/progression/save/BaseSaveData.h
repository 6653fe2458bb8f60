#pragma once
// Every save record derives from BaseSaveData<itself> and only adds its fields,
// its member list and small queries:
//
//   class CurrencySaveData : public BaseSaveData<CurrencySaveData> {
//    public:
//     static constexpr std::string_view TypeName = "CurrencySaveData";
//     template <class Self, class Visit>
//     static void Members(Self& self, Visit&& visit) { visit("_softMoney", self._softMoney); }
//    private:
//     int32_t _softMoney = 0;
//   };
//
// Loading builds a fresh T (constructor defaults) and assigns every member the
// text has; see SaveJson.h for the member types and how forgiving reading is.
#include <memory>
#include <string>
#include <string_view>

#include "game/progression/save/ISaveData.h"
#include "game/progression/save/SaveJson.h"

namespace Kelvash::Save {

namespace detail {
void LogEmptyLoadText();
void LogLoadException(std::string_view what);
}  // namespace detail

template <class T>
class BaseSaveData : public ISaveData {
 public:
  std::shared_ptr<ISaveData> Load(std::string_view strJson) override {
    if (strJson.empty()) {
      detail::LogEmptyLoadText();
      return weak_from_this().lock();
    }
    try {
      std::string error;
      std::optional<Json> json = SaveJson::ParseStored(strJson, &error);
      if (!json) throw SaveJsonError(error);
      if (!json->is_object()) SaveJson::Fail("an object", *json);
      auto loaded = std::make_shared<T>();
      SaveJson::Read(*json, *loaded);
      return loaded;
    } catch (const std::exception& e) {
      detail::LogLoadException(e.what());
    } catch (...) {
      detail::LogLoadException("unknown error");
    }
    return weak_from_this().lock();
  }

  std::string Save() const override { return SaveJson::Dump(ToJson(), true); }

  std::string_view SaveDataTypeName() const override { return T::TypeName; }

  /// The record's JSON value (members in written order).
  Json ToJson() const {
    Json json;
    SaveJson::Write(json, static_cast<const T&>(*this));
    return json;
  }

 protected:
  BaseSaveData() = default;
};

}  // namespace Kelvash::Save
