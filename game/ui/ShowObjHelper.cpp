/*
 * Follows the window-opened event and switches the object on or off by looking the window's type
 * up in TypeWindowOpens.
 */
#include "game/ui/ShowObjHelper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/OpenScreenMainSceneEvent.h"
#include "game/ui/BaseMainSceneScreen.h"

using Kelvash::MainSceneScreen::OpenScreenMainSceneEvent;

void ShowObjHelper::Inject(Kelvash::Core::ServiceScope& scope) {
  // A set pointer also means subscribed, so a repeated injection adds no second handler.
  if (!_eventManager) {
    _eventManager = scope.TryResolve<EventManager>();
    if (_eventManager) _eventManager->Subscribe<OpenScreenMainSceneEvent, &ShowObjHelper::OnOpenScreen>(this);
  }
  // Hiding the object leaves the subscription in place, so a later event can show it.
  GetGameObject().SetActive(false);
}

void ShowObjHelper::OnOpenScreen(const OpenScreenMainSceneEvent& data) {
  const bool show = data.Screen && std::find(TypeWindowOpens.begin(), TypeWindowOpens.end(), data.Screen->Type()) !=
                                       TypeWindowOpens.end();
  GetGameObject().SetActive(show);
}

// Clearing the pointer lets OnDestroy and the destructor both call this.
void ShowObjHelper::Unsubscribe() {
  if (_eventManager) _eventManager->Unsubscribe<OpenScreenMainSceneEvent, &ShowObjHelper::OnOpenScreen>(this);
  _eventManager = nullptr;
}

void ShowObjHelper::OnDestroy() { Unsubscribe(); }

ShowObjHelper::~ShowObjHelper() { Unsubscribe(); }
