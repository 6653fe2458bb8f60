#pragma once
// The contract of one save record: it reads itself from its JSON text and
// writes itself back. Records are owned by the save store through shared
// pointers, so a failed load can hand back the record itself.
#include <memory>
#include <string>
#include <string_view>

namespace Kelvash::Save {

class ISaveData : public std::enable_shared_from_this<ISaveData> {
 public:
  virtual ~ISaveData() = default;

  /// The record `strJson` describes: a new instance, or this record itself when
  /// the text is empty or unusable (the reason is logged; never throws).
  virtual std::shared_ptr<ISaveData> Load(std::string_view strJson) = 0;
  /// The record as indented JSON text.
  virtual std::string Save() const = 0;
  /// The record key: the class's simple name ("SkinsSaveData").
  virtual std::string_view SaveDataTypeName() const = 0;

 protected:
  ISaveData() = default;
  ISaveData(const ISaveData&) = default;
  ISaveData& operator=(const ISaveData&) = default;
};

}  // namespace Kelvash::Save
