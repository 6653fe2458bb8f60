/*
 * Builds an engine without a window, then the assets and modules that refer to it, and shuts it
 * down at the end.
 */
#include "bench/support/HeadlessModules.h"

#include "app/AppOptions.h"
#include "app/Modules.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"

namespace bench {

HeadlessModules::HeadlessModules(const char* contentDir, const app::AppOptions& options) {
  engine::EngineSettings settings;
  settings.headless = true;
  settings.contentDir = contentDir;
  engine = std::make_unique<engine::Engine>(settings);
  assets = std::make_unique<engine::AssetDatabase>(settings.contentDir);
  assets->InstallSceneBuilder(engine->Scenes());
  modules = std::make_unique<app::Modules>(*engine, *assets, options);
}

// The body runs before the members are destroyed, so modules and assets still exist during
// Shutdown.
HeadlessModules::~HeadlessModules() {
  if (engine) engine->Shutdown();
}

}  // namespace bench
