/*
 * Keeps records in a bounded in-memory queue and, given a path, also appends them to a file that
 * is rotated by size.
 */
#include "game/shell/analytics/AnalyticsLog.h"

#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Kelvash::Analytics {

AnalyticsLog::AnalyticsLog(std::filesystem::path file, size_t capBytes)
    : _file(std::move(file)), _capBytes(capBytes) {}

void AnalyticsLog::Write(const nlohmann::json& record) {
  std::string line = record.dump();
  _lines.push_back(line);
  if (_lines.size() > KEPT_LINES) _lines.pop_front();
  if (_file.empty()) return;

  // A missing file sets ec, so no rotation happens and the open below creates it.
  std::error_code ec;
  const auto size = std::filesystem::file_size(_file, ec);
  // The 1 is the newline: with a cap of 100 and 60 bytes on disk, a 39-byte line still fits and a
  // 40-byte line rotates.
  if (!ec && size + line.size() + 1 > _capBytes) {
    std::filesystem::path older = _file;
    older += ".1";
    std::filesystem::rename(_file, older, ec);
  }
  std::ofstream out(_file, std::ios::app | std::ios::binary);
  out << line << '\n';
  if (!out && !_reportedFailure) {
    _reportedFailure = true;
    engine::Log::Warning("The analytics log cannot be written to " + _file.string());
  }
}

}  // namespace Kelvash::Analytics
