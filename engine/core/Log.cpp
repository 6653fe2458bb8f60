/*
 * Log calls funnel into Emit, which drops messages below the minimum level, builds one entry and,
 * under the shared mutex, writes it to stderr and then to the sinks in the order they were added.
 * An exception pointer is rethrown first to find its type, and a FatalError is offered to
 * FatalErrors before it is logged. LogCapture is a sink that registers itself for its own lifetime
 * and guards its list with a second mutex.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/FatalError.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
  LogLevel minimum = LogLevel::Info;
  bool console = true;
};
LogState& State() {
  static LogState state;
  return state;
}

void Emit(LogLevel level, std::string_view message, const Object* context) {
  LogState& s = State();
  // Levels compare by number, so a minimum of None (4) drops the other four.
  if (level < s.minimum) return;
  LogEntry entry{level, std::string(message), 0, {}};
  if (context) {
    entry.contextId = context->GetInstanceID();
    entry.contextName = context->Name();
  }
  // The mutex is not recursive and stays held while sinks run, so a sink's Write must not log a
  // message that passes the level test, nor add or remove sinks.
  std::lock_guard lock(s.mutex);
  if (s.console) {
    if (entry.contextName.empty())
      std::fprintf(stderr, "[%s] %s\n", Log::LevelName(level).data(), entry.message.c_str());
    else
      std::fprintf(stderr, "[%s] %s (%s)\n", Log::LevelName(level).data(), entry.message.c_str(),
                   entry.contextName.c_str());
  }
  for (LogSink* sink : s.sinks) sink->Write(entry);
}
}  // namespace

namespace Log {
void Info(std::string_view message, const Object* context) { Emit(LogLevel::Info, message, context); }
void Warning(std::string_view message, const Object* context) { Emit(LogLevel::Warning, message, context); }
void Error(std::string_view message, const Object* context) { Emit(LogLevel::Error, message, context); }
void Exception(const std::exception& e, const Object* context) { Emit(LogLevel::Exception, e.what(), context); }
// Handlers are tried in order, so FatalError stands first. It is logged here only when Record
// returns false. A null pointer throws nothing and so logs nothing.
void Exception(std::exception_ptr e, const Object* context) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const FatalError& ex) {
    if (!FatalErrors::Record(ex.what())) Emit(LogLevel::Exception, ex.what(), context);
  } catch (const std::exception& ex) {
    Emit(LogLevel::Exception, ex.what(), context);
  } catch (...) {
    Emit(LogLevel::Exception, "unknown exception", context);
  }
}
void CurrentException(const Object* context) { Exception(std::current_exception(), context); }

void SetMinimumLevel(LogLevel level) { State().minimum = level; }
LogLevel MinimumLevel() { return State().minimum; }

// The match is exact and case-sensitive; on failure `out` keeps its value.
bool ParseLevel(std::string_view text, LogLevel& out) {
  static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
      {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error},
      {"exception", LogLevel::Exception}, {"none", LogLevel::None}};
  for (auto [name, level] : kNames)
    if (name == text) {
      out = level;
      return true;
    }
  return false;
}

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
    case LogLevel::None: return "none";
  }
  return "?";
}

void AddSink(LogSink* sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(sink);
}
void RemoveSink(LogSink* sink) {
  std::lock_guard lock(State().mutex);
  // This removes each matching pointer, so a sink added twice is gone after one call.
  std::erase(State().sinks, sink);
}
void SetConsoleEnabled(bool enabled) { State().console = enabled; }
}  // namespace Log

LogCapture::LogCapture() { Log::AddSink(this); }
// Taking the log mutex here waits for an Emit in progress, so no Write is running when the entries
// are destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(const LogEntry& entry) {
  std::lock_guard lock(_mutex);
  _entries.push_back(entry);
}
std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(_mutex);
  return _entries;
}
size_t LogCapture::Count(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(_mutex);
  // An empty fragment is found in any string, so the default argument counts all entries at the
  // level.
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
    return e.level == level && e.message.find(fragment) != std::string::npos;
  }));
}
bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(_mutex);
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const LogEntry& e) { return e.message.find(fragment) != std::string::npos; });
}
void LogCapture::Clear() {
  std::lock_guard lock(_mutex);
  _entries.clear();
}

}  // namespace engine
