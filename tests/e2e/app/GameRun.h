#pragma once
// Runs the game executable as a player would and collects what it says.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

/// A copy of the game's content with files replaced, removed with the object.
class BrokenContent {
 public:
  BrokenContent() : _dir(TempDir()) {
    std::filesystem::copy(KELVASH_CONTENT_SOURCE, _dir, std::filesystem::copy_options::recursive);
  }
  ~BrokenContent() { std::filesystem::remove_all(_dir); }
  BrokenContent(const BrokenContent&) = delete;
  BrokenContent& operator=(const BrokenContent&) = delete;
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(_dir + "/" + relative, std::ios::binary | std::ios::trunc) << text;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(_dir + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string& Dir() const { return _dir; }

 private:
  std::string _dir;
};

}  // namespace e2e
