#pragma once
// The game's composition root: the platform pieces the services stand on (the
// key-value store in the data folder, the HTTP client, the localization library),
// the application scope with its services in binding order, the settings records,
// and the installers that scene contexts name.
#include <memory>
#include <string>

#include "app/AppOptions.h"

namespace engine {
class AssetDatabase;
class Engine;
}  // namespace engine

namespace Kelvash::Core {
class ProjectContext;
}

namespace app {

class GameComposition {
 public:
  /// Builds and starts the application scope. Content errors in the settings
  /// records throw (the executable reports them and exits). `audioDevice`: open the
  /// sound device (only with a window; headless runs play into the silent record).
  GameComposition(engine::Engine& engine, engine::AssetDatabase& assets, const AppOptions& options,
                  bool audioDevice = false);
  ~GameComposition();
  GameComposition(const GameComposition&) = delete;
  GameComposition& operator=(const GameComposition&) = delete;

  Kelvash::Core::ProjectContext& Project();
  /// What happened to the save, if no screen has shown it yet (then it counts as shown).
  std::string TakeSaveNotice();
  /// Writes a save the owners asked for and the store has not yet written (at exit).
  void SaveNow();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace app
