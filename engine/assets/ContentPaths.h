#pragma once
// Where the game's content folder is: an explicit setting, the KELVASH_CONTENT_DIR
// environment variable, next to the executable (installed layouts), or the source
// tree the executable was built from.
#include <string>

namespace engine {

/// The content folder, or empty if none was found. `executablePath` may be empty.
std::string FindContentDir(const std::string& explicitDir, const std::string& executablePath);

/// Reads a whole file; throws ContentError naming the file when it cannot be read.
std::string ReadContentFile(const std::string& path);

}  // namespace engine
