#pragma once
// The menu scene's window manager: knows every window by its type, opens the one
// asked for on the event bus (ChangeMainSceneScreenEvent), closes the one before,
// and keeps a back stack. One per menu scene, bound by the menu scene's installer;
// windows register themselves when the scene's services are handed out.
//
// After every opening it sends OpenScreenMainSceneEvent, which the settings
// button, the top panel and other menu parts listen to.
#include <any>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/MainSceneScreenType.h"
#include "game/ui/MainSceneScreensConfig.h"

class EventManager;

namespace Kelvash::MainSceneScreen {

class BaseMainSceneScreen;
class ChangeMainSceneScreenEvent;

class MainSceneScreensManager {
 public:
  MainSceneScreensManager(EventManager& eventManager, const MainSceneScreensConfig& config);
  ~MainSceneScreensManager();
  MainSceneScreensManager(const MainSceneScreensManager&) = delete;
  MainSceneScreensManager& operator=(const MainSceneScreensManager&) = delete;

  /// Scope start: listens to the bus and opens the config's first window.
  void Initialize();
  void Dispose();

  /// Keyed by window->Type(). A live window already registered for that type
  /// throws std::logic_error "Window {type} already registered as {window}"; a
  /// destroyed one (from an earlier load of the scene) is replaced.
  void RegisterWindow(BaseMainSceneScreen* window);
  /// Pushes the active window on the back stack unless going back, closes it and
  /// opens `window`; errors from the window's Open are logged.
  void OpenWindow(BaseMainSceneScreen* window, std::any param, bool isBack);

  void OnChangeMainSceneScreen(const ChangeMainSceneScreenEvent& data);
  void OnPreviosMainSceneScreen();

  BaseMainSceneScreen* ActiveWindow() const { return _activeWindow.Get(); }
  const std::any& ActiveParam() const { return _activeParam; }
  BaseMainSceneScreen* Window(MainSceneScreenType type) const;
  size_t BackStackSize() const { return _prviouses.size(); }
  const MainSceneScreensConfig& Config() const { return _config; }

 private:
  EventManager& _eventManager;
  const MainSceneScreensConfig& _config;
  std::map<MainSceneScreenType, engine::Ref<BaseMainSceneScreen>> _screens;
  engine::Ref<BaseMainSceneScreen> _activeWindow;
  std::any _activeParam;
  std::vector<engine::Ref<BaseMainSceneScreen>> _prviouses;
  bool _subscribed = false;
};

}  // namespace Kelvash::MainSceneScreen
