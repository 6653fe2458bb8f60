/*
 * Keeps one window of the menu scene open at a time and remembers the earlier ones for going back.
 * Change and back requests arrive from the event bus, are resolved to a registered window and end
 * in OpenWindow, which closes the old window, opens the new one and announces it. Windows must be
 * registered before Initialize, because it requests the first one at once.
 */
#include "game/ui/MainSceneScreensManager.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/core/events/ChangeMainSceneScreenEvent.h"
#include "game/core/events/OpenScreenMainSceneEvent.h"
#include "game/core/events/PreviosMainSceneScreenEvent.h"
#include "game/ui/BaseMainSceneScreen.h"

namespace Kelvash::MainSceneScreen {

namespace {
// "MainMenu (MainMenuWindow)": the object's name and the window's class.
std::string TextOf(const BaseMainSceneScreen& window) {
  // The demangled name is allocated with malloc, hence std::free as its deleter; if demangling
  // fails, the raw type name is used.
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status),
                                              std::free);
  return window.GetGameObject().Name() + " (" + (status == 0 && name ? name.get() : typeid(window).name()) + ")";
}
}  // namespace

// Both arguments are held by reference and must outlive the manager, whose destructor may still
// unsubscribe from the bus.
MainSceneScreensManager::MainSceneScreensManager(EventManager& eventManager, const MainSceneScreensConfig& config)
    : _eventManager(eventManager), _config(config) {}

MainSceneScreensManager::~MainSceneScreensManager() { Dispose(); }

void MainSceneScreensManager::Initialize() {
  // The flag keeps a repeated call from subscribing twice. Subscribing has to come before the Send
  // below, since the first window is opened by this manager's own handler.
  if (!_subscribed) {
    _eventManager.Subscribe<ChangeMainSceneScreenEvent, &MainSceneScreensManager::OnChangeMainSceneScreen>(this);
    _eventManager.Subscribe<PreviosMainSceneScreenEvent, &MainSceneScreensManager::OnPreviosMainSceneScreen>(this);
    _subscribed = true;
  }
  // No window is active yet, so the first opening makes no back-stack entry.
  _eventManager.Send(ChangeMainSceneScreenEvent(_config.MainWindow));
}

void MainSceneScreensManager::Dispose() {
  if (!_subscribed) return;
  _subscribed = false;
  _eventManager.Unsubscribe<ChangeMainSceneScreenEvent, &MainSceneScreensManager::OnChangeMainSceneScreen>(this);
  _eventManager.Unsubscribe<PreviosMainSceneScreenEvent, &MainSceneScreensManager::OnPreviosMainSceneScreen>(this);
}

void MainSceneScreensManager::RegisterWindow(BaseMainSceneScreen* window) {
  if (!window) return;
  auto it = _screens.find(window->Type());
  if (it != _screens.end()) {
    // A second registration of the same window throws too, as only the presence of a live one is
    // checked.
    BaseMainSceneScreen* registered = it->second.Get();
    if (registered)
      throw std::logic_error("Window " + std::string(ToString(window->Type())) + " already registered as " +
                             TextOf(*registered));
  }
  _screens[window->Type()] = engine::Ref<BaseMainSceneScreen>(window);
}

BaseMainSceneScreen* MainSceneScreensManager::Window(MainSceneScreenType type) const {
  auto it = _screens.find(type);
  return it == _screens.end() ? nullptr : it->second.Get();
}

void MainSceneScreensManager::OnChangeMainSceneScreen(const ChangeMainSceneScreenEvent& data) {
  if (data.Type == MainSceneScreenType::Previous) {
    OnPreviosMainSceneScreen();
    return;
  }
  BaseMainSceneScreen* window = Window(data.Type);
  if (!window) {
    engine::Log::Error("Window " + std::string(ToString(data.Type)) + " not registered");
    return;
  }
  // Asking for the window already open does nothing unless the event allows reopening, so a
  // repeated press adds no back-stack entry.
  if (window != _activeWindow.Get() || data.CanReopen) OpenWindow(window, data.Param, false);
}

void MainSceneScreensManager::OnPreviosMainSceneScreen() {
  if (_prviouses.empty()) return;
  // The entry is taken off before opening, and isBack keeps the current window from being pushed.
  // After MainMenu, Settings, Skins the stack is [MainMenu, Settings]; going back opens Settings
  // and leaves [MainMenu]. Pushing here would make back swap between two windows forever.
  engine::Ref<BaseMainSceneScreen> previous = _prviouses.back();
  _prviouses.pop_back();
  if (BaseMainSceneScreen* window = previous.Get()) OpenWindow(window, {}, true);
}

void MainSceneScreensManager::OpenWindow(BaseMainSceneScreen* window, std::any param, bool isBack) {
  if (_activeWindow && !isBack) _prviouses.push_back(_activeWindow);
  if (!window) return;
  if (BaseMainSceneScreen* active = _activeWindow.Get()) {
    // An exception from the old window's Close is logged and must not keep the new one from
    // opening.
    try {
      active->Close();
    } catch (...) {
      engine::Log::CurrentException(active);
    }
  }
  // The window and its parameter are stored before Open, so code called from there already sees
  // the new state through ActiveWindow and ActiveParam.
  _activeWindow = engine::Ref<BaseMainSceneScreen>(window);
  _activeParam = std::move(param);
  try {
    if (_activeParam.has_value())
      window->Open(_activeParam);
    else
      window->Open();
  } catch (...) {
    engine::Log::CurrentException(window);
  }
  // Sent even if Open threw, because the window counts as active from here on and listeners must
  // match that.
  _eventManager.Send(OpenScreenMainSceneEvent(window));
}

}  // namespace Kelvash::MainSceneScreen
