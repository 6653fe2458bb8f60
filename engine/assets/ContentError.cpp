/*
 * Composes the one-line message handed to FatalError, with placeholders for an empty file or path.
 */
#include "engine/assets/ContentError.h"

namespace engine {

static std::string Compose(const std::string& file, const std::string& jsonPath, const std::string& what) {
  std::string line = file.empty() ? std::string("(content)") : file;
  line += ": ";
  line += jsonPath.empty() ? std::string("/") : jsonPath;
  line += ": ";
  line += what;
  // `what` may quote content text or another message, so line breaks are flattened across the
  // whole line.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

ContentError::ContentError(const std::string& file, const std::string& jsonPath, const std::string& what)
    : FatalError(Compose(file, jsonPath, what)), _file(file), _jsonPath(jsonPath) {}

}  // namespace engine
