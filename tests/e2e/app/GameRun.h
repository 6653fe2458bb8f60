#pragma once
// Runs the game executable as a player would and collects what it says.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace e2e {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

/// `errorsOnly`: collect stderr alone (stdout, the progress lines, is dropped).
inline RunResult RunGame(const std::string& args, bool errorsOnly = false) {
  std::string command = std::string(KELVASH_EXECUTABLE) + " " + args + (errorsOnly ? " 2>&1 >/dev/null" : " 2>&1");
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kelvash-app-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace e2e
