/*
 * Builds a small menu scope in plain code so that window navigation can be tested without loading
 * a scene. The constructor binds the bus and then the manager, and AddWindow spawns a window on
 * its own object and injects the scope, which registers it with that manager. Tests add their
 * windows first and then call scope.Start(), which opens the configured main window. The counters
 * and the stored parameter show afterwards what the manager did to each window.
 */
#pragma once
// A menu scope over a headless world: the bus, the screens manager and windows
// made in code, one per type, that count their openings and closings.
#include <any>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/ui/BaseMainSceneScreen.h"
#include "game/ui/MainSceneScreensManager.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

using Kelvash::MainSceneScreen::MainSceneScreenType;

class CountingScreen final : public Kelvash::MainSceneScreen::BaseMainSceneScreen {
 public:
  explicit CountingScreen(MainSceneScreenType type) : _type(type) {}
  MainSceneScreenType Type() const override { return _type; }
  // The base opens before the throw, so a window told to fail is already active and counted when
  // the exception leaves.
  void Open() override {
    ++opens;
    BaseMainSceneScreen::Open();
    if (throwOnOpen) throw std::runtime_error("window broke while opening");
  }
  // Forwards to the plain Open, so an opening with a parameter adds one to opens, not two.
  void Open(const std::any& param) override {
    lastParam = param;
    Open();
  }
  void Close() override {
    ++closes;
    BaseMainSceneScreen::Close();
  }
  int opens = 0;
  int closes = 0;
  bool throwOnOpen = false;
  std::any lastParam;

 private:
  MainSceneScreenType _type;
};

class ScreensFixture {
 public:
  ScreensFixture() : scope("MainScene") {
    scope.BindInstance(events);
    // Set before Bind, because the manager is handed the config there.
    config.MainWindow = MainSceneScreenType::MainMenu;
    manager = &scope.Bind<Kelvash::MainSceneScreen::MainSceneScreensManager>(events, config);
  }
  ~ScreensFixture() { scope.Dispose(); }

  CountingScreen& AddWindow(MainSceneScreenType type, std::string name = {}) {
    engine::GameObject& g = world.Spawn(name.empty() ? std::string(ToString(type)) : name);
    auto& w = g.AddComponent<CountingScreen>(type);
    w.Inject(scope);
    return w;
  }

  // Members are destroyed in reverse order, so the scope goes before the config, bus and world
  // that its services were built on.
  testing_support::TestWorld world;
  EventManager events;
  Kelvash::MainSceneScreen::MainSceneScreensConfig config;
  Kelvash::Core::ServiceScope scope;
  Kelvash::MainSceneScreen::MainSceneScreensManager* manager = nullptr;
};

}  // namespace ui_test
