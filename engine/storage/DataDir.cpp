/*
 * Picks the data directory from the override or the environment, then creates it with its missing
 * parents. The choice works on a DataDirEnvironment passed in, so only the shorter overload
 * touches the process environment. Failures come back as an empty optional plus text, through
 * error codes instead of filesystem exceptions.
 */
#include "engine/storage/DataDir.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {
std::optional<std::string> ReadVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}
}  // namespace

DataDirEnvironment DataDirEnvironment::FromProcess() {
  return DataDirEnvironment{ReadVariable("XDG_DATA_HOME"), ReadVariable("HOME")};
}

std::optional<std::filesystem::path> ResolveDataDir(const std::optional<std::filesystem::path>& overrideDir,
                                                    const DataDirEnvironment& environment, std::string* error) {
  std::filesystem::path dir;
  if (overrideDir && !overrideDir->empty()) {
    dir = *overrideDir;
  } else if (environment.xdgDataHome && !environment.xdgDataHome->empty() &&
             std::filesystem::path(*environment.xdgDataHome).is_absolute()) {
    // The XDG base-directory rules say a relative value is invalid and must be ignored.
    dir = std::filesystem::path(*environment.xdgDataHome) / "kelvash";
  } else if (environment.home && !environment.home->empty()) {
    // Also reached when XDG_DATA_HOME is set but relative: with "data" there and HOME "/home/u",
    // the result is "/home/u/.local/share/kelvash".
    dir = std::filesystem::path(*environment.home) / ".local" / "share" / "kelvash";
  } else {
    if (error) *error = "Data directory: neither XDG_DATA_HOME nor HOME is set; pass --data-dir";
    return std::nullopt;
  }

  std::error_code code;
  std::filesystem::create_directories(dir, code);
  // create_directories returns false for a directory that already exists, so the error code is
  // tested and not the result. The second check catches a path taken by something else.
  if (code || !std::filesystem::is_directory(dir, code)) {
    if (error) {
      *error = "Data directory: cannot create '" + dir.string() + "': " +
               (code ? code.message() : std::string("a file of that name exists"));
    }
    return std::nullopt;
  }
  return dir;
}

std::optional<std::filesystem::path> ResolveDataDir(const std::optional<std::filesystem::path>& overrideDir,
                                                    std::string* error) {
  return ResolveDataDir(overrideDir, DataDirEnvironment::FromProcess(), error);
}

}  // namespace engine
