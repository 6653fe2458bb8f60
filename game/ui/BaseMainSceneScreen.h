#pragma once
// A full-screen menu window. When the menu scene hands out its services the
// window takes the screens manager, lets the subclass take its own services
// (OnInject), registers and hides itself: every window starts hidden until the
// manager opens it.
//
// Subclasses override Open / Close to fill themselves from their services;
// Open(param) calls Open() unless overridden.
#include <any>

#include "engine/core/Component.h"
#include "game/core/di/ContainerHooks.h"
#include "game/ui/MainSceneScreenType.h"

namespace Kelvash::MainSceneScreen {

class MainSceneScreensManager;

class BaseMainSceneScreen : public engine::Component, public Core::IInjectable {
 public:
  virtual MainSceneScreenType Type() const = 0;
  /// Shows the window's object.
  virtual void Open();
  virtual void Open(const std::any& param);
  /// Hides the window's object.
  virtual void Close();

  /// Registers with the manager (throws on a second live window of the type).
  void Register();
  void Inject(Core::ServiceScope& scope) final;

  MainSceneScreensManager* ScreensManager() const { return _mainSceneScreenManager; }

 protected:
  /// Called with the scene's scope before the window registers.
  virtual void OnInject(Core::ServiceScope&) {}

  MainSceneScreensManager* _mainSceneScreenManager = nullptr;
};

}  // namespace Kelvash::MainSceneScreen
