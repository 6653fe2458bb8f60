#pragma once
// The engine log: four levels, an optional context object, and pluggable sinks.
// A console sink is installed by default; tests add a LogCapture to read messages.
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel : uint8_t { Info = 0, Warning = 1, Error = 2, Exception = 3, None = 4 };

struct LogEntry {
  LogLevel level;
  std::string message;
  int32_t contextId = 0;     // instance id of the context object, 0 for none
  std::string contextName;   // its name at the time of logging
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

namespace Log {
void Info(std::string_view message, const Object* context = nullptr);
void Warning(std::string_view message, const Object* context = nullptr);
void Error(std::string_view message, const Object* context = nullptr);
/// Logs the exception's what() (or "unknown exception") at exception level.
void Exception(const std::exception& e, const Object* context = nullptr);
void Exception(std::exception_ptr e, const Object* context = nullptr);
/// Logs the exception currently being handled; call only inside a catch block.
void CurrentException(const Object* context = nullptr);

/// Messages below this level are dropped before reaching any sink.
void SetMinimumLevel(LogLevel level);
LogLevel MinimumLevel();
/// Parses "info", "warning", "error", "exception" or "none"; false if unknown.
bool ParseLevel(std::string_view text, LogLevel& out);
std::string_view LevelName(LogLevel level);

void AddSink(LogSink* sink);
void RemoveSink(LogSink* sink);
/// Switches the built-in console sink (stderr) on or off.
void SetConsoleEnabled(bool enabled);
}  // namespace Log

/// Collects log entries while it lives; for tests.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogEntry& entry) override;
  std::vector<LogEntry> Entries() const;
  /// Number of entries at `level` whose message contains `fragment`.
  size_t Count(LogLevel level, std::string_view fragment = {}) const;
  bool Contains(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex _mutex;
  std::vector<LogEntry> _entries;
};

}  // namespace engine
