#include "app/LevelFlow.h"

#include "engine/core/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "game/core/EventManager.h"
#include "game/core/di/InstallerRegistry.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/GameEndEvent.h"
#include "game/ui/result/LevelResultUi.h"

namespace app {

namespace {
// Ends the level the asked way 1 s (real time) after its services start.
class ResultPreview {
 public:
  ResultPreview(EventManager& events, engine::RoutineScheduler& routines, bool win)
      : _events(events), _routines(routines), _win(win) {}
  ~ResultPreview() { _run.Stop(); }
  void Initialize() { _run = _routines.Start(Run()); }

 private:
  engine::Routine Run() {
    co_await engine::Wait::SecondsRealtime(1.0f);
    engine::Log::Info(std::string("Result preview: the match ends as a ") + (_win ? "win" : "loss"));
    _events.Send(Kelvash::Level::GameEndEvent(_win, _win ? 0 : 3));
  }
  EventManager& _events;
  engine::RoutineScheduler& _routines;
  bool _win;
  engine::RoutineHandle _run;
};
}  // namespace

void InstallLevelFlow(Kelvash::Core::ServiceScope& scope, LevelFlowSettings& settings) {
  if (settings.resultUi && settings.scenes)
    scope.Bind<Kelvash::UI::Game::LevelResultUi>(scope, *settings.scenes, settings.resultUi);
  if (!settings.previewResult.empty() && settings.routines)
    scope.Bind<ResultPreview>(scope.Resolve<EventManager>(), *settings.routines,
                              settings.previewResult == "win");
}

void AddLevelFlow(Kelvash::Core::InstallerRegistry& installers, LevelFlowSettings& settings) {
  installers.Register("LevelFlowInstaller",
                      [&settings](Kelvash::Core::ServiceScope& scope) { InstallLevelFlow(scope, settings); });
  if (const Kelvash::Core::InstallerRegistry::InstallFn* level = installers.Find("LevelInstaller")) {
    Kelvash::Core::InstallerRegistry::InstallFn match = *level;
    installers.Register("LevelInstaller", [match, &settings](Kelvash::Core::ServiceScope& scope) {
      match(scope);
      InstallLevelFlow(scope, settings);
    });
  }
}

}  // namespace app
