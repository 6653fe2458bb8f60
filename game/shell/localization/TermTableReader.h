#pragma once
// Reads term tables from parsed JSON. Private to the localization library: the
// public headers speak text, not JSON.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/shell/localization/TermTable.h"

namespace Kelvash::Localization {

class TermTableReader {
 public:
  /// One table object; nothing and a one-line `error` on any fault.
  static std::optional<TermTable> Read(const nlohmann::json& node, std::string& error);
  /// { "languages": [ table, ... ] }: every table must read, or nothing does.
  static std::optional<std::vector<TermTable>> ReadDocument(std::string_view text, std::string& error);
};

}  // namespace Kelvash::Localization
