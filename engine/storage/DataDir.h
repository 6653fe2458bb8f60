#pragma once
// Where the game keeps its files: the --data-dir override if given, else
// $XDG_DATA_HOME/kelvash, else ~/.local/share/kelvash. The directory is created.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The environment the data directory is derived from (split out for tests).
struct DataDirEnvironment {
  std::optional<std::string> xdgDataHome;  // $XDG_DATA_HOME; ignored when empty or relative
  std::optional<std::string> home;         // $HOME
  /// Reads both variables from the process environment.
  static DataDirEnvironment FromProcess();
};

/// Resolves and creates the data directory. `overrideDir` (the --data-dir option)
/// wins when non-empty and is used as given (relative paths are relative to the
/// working directory). Null on failure (no HOME, directory cannot be created),
/// with a one-line reason in `error` if given; never throws.
std::optional<std::filesystem::path> ResolveDataDir(const std::optional<std::filesystem::path>& overrideDir,
                                                    const DataDirEnvironment& environment,
                                                    std::string* error = nullptr);

/// Same, reading the process environment.
std::optional<std::filesystem::path> ResolveDataDir(const std::optional<std::filesystem::path>& overrideDir = {},
                                                    std::string* error = nullptr);

}  // namespace engine
