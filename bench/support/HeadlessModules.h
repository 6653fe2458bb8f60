#pragma once
// The executable's engine, content and modules without a window, as the frame
// benches and the steady-frame test build them. An owner that builds services on
// top shuts the engine down in its own destructor first (Shutdown runs once).
#include <memory>

namespace engine {
class AssetDatabase;
class Engine;
}  // namespace engine
namespace app {
struct AppOptions;
class Modules;
}  // namespace app

namespace bench {

struct HeadlessModules {
  /// `options` must say headless.
  HeadlessModules(const char* contentDir, const app::AppOptions& options);
  ~HeadlessModules();
  HeadlessModules(const HeadlessModules&) = delete;
  HeadlessModules& operator=(const HeadlessModules&) = delete;

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::AssetDatabase> assets;
  std::unique_ptr<app::Modules> modules;
};

}  // namespace bench
