/*
 * Locates the content folder by trying sources in a fixed order, and reads whole files byte for
 * byte.
 */
#include "engine/assets/ContentPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/ContentError.h"

namespace fs = std::filesystem;

namespace engine {

static bool LooksLikeContent(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "scenes", ec);
}

std::string FindContentDir(const std::string& explicitDir, const std::string& executablePath) {
  // This setting and the environment variable are returned unchecked, so a wrong one is not
  // replaced by a later fallback.
  if (!explicitDir.empty()) return explicitDir;
  if (const char* env = std::getenv("KELVASH_CONTENT_DIR"); env && *env) return env;
  if (!executablePath.empty()) {
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(executablePath, ec);
    // Climbs from the executable's folder: for /usr/bin/app the second step finds
    // /usr/share/kelvash/content.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      for (const fs::path& candidate : {dir / "content", dir / "share" / "kelvash" / "content"})
        if (LooksLikeContent(candidate)) return candidate.string();
      // The parent of a root path is itself, so without this the climb would not end.
      if (dir == dir.root_path()) break;
    }
  }
#ifdef KELVASH_SOURCE_CONTENT_DIR
  if (LooksLikeContent(KELVASH_SOURCE_CONTENT_DIR)) return KELVASH_SOURCE_CONTENT_DIR;
#endif
  return {};
}

std::string ReadContentFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path, "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine
