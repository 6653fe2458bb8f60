/*
 * Adds the result window, its reward data and an optional forced outcome to a level's service
 * scope. AddLevelFlow registers the installers, and InstallLevelFlow does the binding when a scope
 * is set up. From then on the services work through the scope: the reward source looks up the
 * totals on request, and the preview waits a second before it sends an end event or opens the
 * pause panel.
 */
#include "app/LevelFlow.h"

#include "engine/core/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "game/core/EventManager.h"
#include "game/core/di/InstallerRegistry.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/GameEndEvent.h"
#include "game/level/match/LevelTotalsManager.h"
#include "engine/core/GameObject.h"
#include "game/ui/pause/MatchPause.h"
#include "game/ui/result/LevelResultUi.h"
#include "game/ui/result/LevelReward.h"

namespace app {

namespace {
// Ends the level the asked way ("win", "lose"), or pauses it ("pause", "settings":
// with the settings open), 1 s (real time) after its services start.
class ResultPreview {
 public:
  ResultPreview(EventManager& events, engine::RoutineScheduler& routines, Kelvash::UI::Game::LevelResultUi* ui,
                std::string what)
      : _events(events), _routines(routines), _ui(ui), _what(std::move(what)) {}
  // The routine uses this object's members after its wait, so it has to be stopped before they go
  // away.
  ~ResultPreview() { _run.Stop(); }
  void Initialize() { _run = _routines.Start(Run()); }

 private:
  engine::Routine Run() {
    co_await engine::Wait::SecondsRealtime(1.0f);
    engine::Log::Info("Result preview: " + _what);
    if (_what == "pause" || _what == "settings") {
      engine::GameObject* root = _ui ? _ui->Root() : nullptr;
      if (auto* pause = root ? root->GetComponentInChildren<Kelvash::UI::Pause::MatchPause>(true) : nullptr) {
        // The match is paused first, and the settings are opened on top of that pause.
        pause->Pause();
        if (_what == "settings") pause->OnSettingsButton();
      }
      co_return;
    }
    // Any word other than the pause ones and "win" is played as a loss in place 3. A win carries
    // place 0.
    const bool win = _what == "win";
    _events.Send(Kelvash::Level::GameEndEvent(win, win ? 0 : 3));
  }
  EventManager& _events;
  engine::RoutineScheduler& _routines;
  Kelvash::UI::Game::LevelResultUi* _ui;
  std::string _what;
  engine::RoutineHandle _run;
};

// The result window reads the match's totals through its own small interface. The
// totals are looked up when asked, because the level's settings installer binds them
// after this one has run.
class LevelTotalsRewardSource final : public Kelvash::UI::Game::ILevelRewardSource {
 public:
  explicit LevelTotalsRewardSource(Kelvash::Core::ServiceScope& scope) : _scope(scope) {}
  Kelvash::UI::Game::LevelReward GetReward() const override {
    Kelvash::UI::Game::LevelReward out;
    const auto* totals = _scope.TryResolve<Kelvash::LevelTotals::LevelTotalsManager>();
    // Without totals in the scope the caller gets a default-constructed reward, not an error.
    if (!totals) return out;
    const Kelvash::LevelTotals::LevelTotalsManager::RewardLevel r = totals->GetReward();
    out.IdWeapon = r.IdWeapon;
    out.Place = r.Place;
    out.CountKills = r.CountKills;
    out.RewardWeapon = r.RewardWeapon;
    out.RewardKills = r.RewardKills;
    out.RewardPlace = r.RewardPlace;
    return out;
  }

 private:
  Kelvash::Core::ServiceScope& _scope;
};
}  // namespace

void InstallLevelFlow(Kelvash::Core::ServiceScope& scope, LevelFlowSettings& settings) {
  Kelvash::UI::Game::LevelResultUi* ui = nullptr;
  scope.Bind<LevelTotalsRewardSource, Kelvash::UI::Game::ILevelRewardSource>(scope);
  // The window is bound before the preview because the preview takes its address. If the prefab or
  // the scene manager is absent, ui stays null: a win or loss is still sent, but the pause
  // previews do nothing.
  if (settings.resultUi && settings.scenes)
    ui = &scope.Bind<Kelvash::UI::Game::LevelResultUi>(scope, *settings.scenes, settings.resultUi);
  if (!settings.previewResult.empty() && settings.routines)
    scope.Bind<ResultPreview>(scope.Resolve<EventManager>(), *settings.routines, ui, settings.previewResult);
}

// The installers keep a reference to the settings and read them when a scope is installed, so the
// settings must outlive the registry's use of them. Call this after "LevelInstaller" is
// registered, or it is not extended; a second call would wrap it again.
void AddLevelFlow(Kelvash::Core::InstallerRegistry& installers, LevelFlowSettings& settings) {
  installers.Register("LevelFlowInstaller",
                      [&settings](Kelvash::Core::ServiceScope& scope) { InstallLevelFlow(scope, settings); });
  if (const Kelvash::Core::InstallerRegistry::InstallFn* level = installers.Find("LevelInstaller")) {
    // The function is copied because the pointer leads into the registry, whose entry of that name
    // is about to be registered anew.
    Kelvash::Core::InstallerRegistry::InstallFn match = *level;
    installers.Register("LevelInstaller", [match, &settings](Kelvash::Core::ServiceScope& scope) {
      match(scope);
      InstallLevelFlow(scope, settings);
    });
  }
}

}  // namespace app
