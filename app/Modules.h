#pragma once
// Wiring of the engine modules into one running game: each module's components
// are registered with the asset database and its frame work hooked into the
// engine. The single place where the executable's parts meet.
#include <memory>

#include "app/AppOptions.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"

namespace engine {
struct SceneStats;
}

namespace app {

/// Owns whatever the modules keep alive for the run (worlds, windows, services).
class Modules {
 public:
  Modules(engine::Engine& engine, engine::AssetDatabase& assets, const AppOptions& options);
  ~Modules();
  Modules(const Modules&) = delete;
  Modules& operator=(const Modules&) = delete;

  /// True when a window is open and drawing.
  bool HasWindow() const;
  /// Pumps window events; false once the window asked to close.
  bool PumpWindow();
  /// Writes a PNG of the last drawn frame; false (with a logged reason) on failure.
  bool SaveScreenshot(const std::string& path);
  /// What the last drawn frame drew; null without a window.
  const engine::SceneStats* LastSceneStats() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace app
