#pragma once
// A mistake in a content file. The message is one line naming the file, the JSON
// path inside it and what is wrong: "scenes/Demo.json: /objects/2/components/0: unknown component type 'Foo'".
#include <string>

#include "engine/core/FatalError.h"

namespace engine {

class ContentError : public FatalError {
 public:
  ContentError(const std::string& file, const std::string& jsonPath, const std::string& what);
  const std::string& File() const { return _file; }
  const std::string& JsonPath() const { return _jsonPath; }

 private:
  std::string _file;
  std::string _jsonPath;
};

}  // namespace engine
