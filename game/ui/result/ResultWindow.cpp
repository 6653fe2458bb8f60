/*
 * Waits for the end of the match and then stages the outcome. Inject subscribes to GameEndEvent
 * and hides the parts; the event sets the heading and starts the win or the loss routine, and
 * either one finishes by opening the final window.
 */
#include "game/ui/result/ResultWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/GameEndEvent.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/ui/result/ResultFinalWindow.h"

namespace Kelvash::UI::Game {

void ResultWindow::Inject(Core::ServiceScope& scope) {
  // Subscribes once: a repeated Inject keeps the manager it has, while one that found none tries
  // again. The hiding below runs on every call.
  if (!_eventManager) {
    _eventManager = scope.TryResolve<EventManager>();
    if (_eventManager) _eventManager->Subscribe<Level::GameEndEvent, &ResultWindow::OnGameEnd>(this);
  }
  for (engine::GameObject* g : WinObjs)
    if (g) g->SetActive(false);
  if (ObjWindow) ObjWindow->SetActive(false);
  if (ResultFinalWindow) ResultFinalWindow->Close();
}

void ResultWindow::OnGameEnd(const Level::GameEndEvent& data) {
  GetGameObject().SetActive(true);
  if (HeaderText) HeaderText->SetText(LocalizationWrapper::GetLoc(data.IsPlayerWin ? WIN_TEXT : LOSE_TEXT));
  StartRoutine(data.IsPlayerWin ? WinRoutine() : LoseRoutine());
}

// The waits add up, so the final window opens 3.5 s after a win and 2 s after a loss.
engine::Routine ResultWindow::WinRoutine() {
  for (engine::GameObject* g : WinObjs)
    if (g) g->SetActive(true);
  co_await engine::Wait::Seconds(WIN_PANEL_DELAY);
  if (ObjWindow) ObjWindow->SetActive(true);
  co_await engine::Wait::Seconds(FINAL_WINDOW_DELAY);
  if (ResultFinalWindow) ResultFinalWindow->Open();
}

engine::Routine ResultWindow::LoseRoutine() {
  co_await engine::Wait::Seconds(LOSE_PANEL_DELAY);
  if (ObjWindow) ObjWindow->SetActive(true);
  co_await engine::Wait::Seconds(FINAL_WINDOW_DELAY);
  if (ResultFinalWindow) ResultFinalWindow->Open();
}

// Clearing the pointer makes a second call do nothing, which matters because OnDestroy and the
// destructor both call this.
void ResultWindow::Unsubscribe() {
  if (_eventManager) _eventManager->Unsubscribe<Level::GameEndEvent, &ResultWindow::OnGameEnd>(this);
  _eventManager = nullptr;
}

void ResultWindow::OnDestroy() { Unsubscribe(); }

// An object that never became active gets no OnDestroy; the subscription still goes.
ResultWindow::~ResultWindow() { Unsubscribe(); }

}  // namespace Kelvash::UI::Game
