#pragma once
// Named installers: each binds the services of one kind of scope ("LevelInstaller"
// binds the level scene's services). Scenes name theirs in a SceneContext.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Kelvash::Core {

class ServiceScope;

class InstallerRegistry {
 public:
  using InstallFn = std::function<void(ServiceScope&)>;

  void Register(std::string name, InstallFn install) { _installers[std::move(name)] = std::move(install); }
  const InstallFn* Find(std::string_view name) const {
    auto it = _installers.find(name);
    return it == _installers.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, InstallFn, std::less<>> _installers;
};

}  // namespace Kelvash::Core
