#pragma once
// The running game as the executable builds it: the engine, its content, the engine's
// modules and the game's composition, in the order they are made (and torn down in
// reverse). A windowed run, a headless run and each match of a headless batch all
// start from one of these.
#include <string>

#include "app/AppOptions.h"
#include "app/GameComposition.h"
#include "app/Modules.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"

namespace app {

struct GameRuntime {
  GameRuntime(const AppOptions& options, const std::string& contentDir)
      : engine(Settings(options, contentDir)),
        assets(contentDir),
        modules(EngineWithSceneBuilder(), assets, options),
        game(engine, assets, options, modules.HasWindow()) {}

  engine::Engine engine;
  engine::AssetDatabase assets;
  Modules modules;
  GameComposition game;

 private:
  // Scenes are built from this content before any module starts.
  engine::Engine& EngineWithSceneBuilder() {
    assets.InstallSceneBuilder(engine.Scenes());
    return engine;
  }
  static engine::EngineSettings Settings(const AppOptions& options, const std::string& contentDir) {
    engine::EngineSettings settings;
    settings.headless = options.headless;
    settings.contentDir = contentDir;
    settings.dataDir = options.dataDir;
    return settings;
  }
};

}  // namespace app
