/*
 * Shows and hides a menu window through its object's active state and runs its set-up from Inject.
 */
#include "game/ui/BaseMainSceneScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/di/ServiceScope.h"
#include "game/ui/MainSceneScreensManager.h"

namespace Kelvash::MainSceneScreen {

void BaseMainSceneScreen::Open() { GetGameObject().SetActive(true); }

void BaseMainSceneScreen::Open(const std::any&) { Open(); }

void BaseMainSceneScreen::Close() { GetGameObject().SetActive(false); }

void BaseMainSceneScreen::Register() {
  if (!_mainSceneScreenManager) {
    engine::Log::Error("Window " + std::string(ToString(Type())) + " has no screens manager in its scene", this);
    return;
  }
  _mainSceneScreenManager->RegisterWindow(this);
}

void BaseMainSceneScreen::Inject(Core::ServiceScope& scope) {
  _mainSceneScreenManager = scope.TryResolve<MainSceneScreensManager>();
  // Subclass services come before Close because an overridden Close may use them, and the manager
  // is resolved first because Register needs it.
  OnInject(scope);
  Register();
  Close();
}

}  // namespace Kelvash::MainSceneScreen
