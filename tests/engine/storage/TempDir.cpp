#include "TempDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace engine::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kelvash-storage-XXXXXX").string();
  // mkdtemp fills in the X characters inside the string's own buffer, so afterwards pattern holds
  // the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  _path = pattern;
}

TempDir::~TempDir() {
  // The overload taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace engine::test
