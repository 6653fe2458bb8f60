#pragma once
// The desktop SDK stand-ins' record of every call: one JSON object per line in a
// file of the data folder. Nothing leaves the machine. The file is capped: when a
// line would take it past the cap, it becomes "<file>.1" (replacing the older one)
// and a fresh file starts, so at most twice the cap is kept on disk.
//
// Callers write only call names and their arguments; no device or personal
// identifiers and no keys (the attribution key is written as "present" at most).
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Kelvash::Analytics {

class AnalyticsLog {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  static constexpr size_t DEFAULT_CAP_BYTES = 256 * 1024;
  /// Lines kept in memory for Lines() (tests, the debug overlay).
  static constexpr size_t KEPT_LINES = 256;

  /// An empty path keeps the lines in memory only.
  explicit AnalyticsLog(std::filesystem::path file = {}, size_t capBytes = DEFAULT_CAP_BYTES);

  /// Appends `record` as one line. A file that cannot be written is reported once
  /// in the engine log; the lines are still kept in memory.
  void Write(const nlohmann::json& record);

  const std::deque<std::string>& Lines() const { return _lines; }
  const std::filesystem::path& File() const { return _file; }

 private:
  std::filesystem::path _file;
  size_t _capBytes;
  std::deque<std::string> _lines;
  bool _reportedFailure = false;
};

}  // namespace Kelvash::Analytics
