#pragma once
// Shared by the fuzz targets: a quiet log, and the one exception a content reader
// may throw. Anything else escaping a target is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

/// Logging off once per process; messages would only slow the run down.
inline void Quiet() {
  static const bool once = [] {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::SetMinimumLevel(engine::LogLevel::None);
    return true;
  }();
  (void)once;
}

/// Runs `read`; a ContentError is the expected answer to a bad file.
template <class F>
void ExpectContentErrorsOnly(F&& read) {
  try {
    read();
  } catch (const engine::ContentError&) {
  }
}

}  // namespace fuzz
