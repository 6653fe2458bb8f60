#pragma once
// Navigation as a running engine system: the navigation mesh every query goes to, the
// builder whose asynchronous rebuilds run on its worker thread, and the project
// settings (agent types, area costs). Once per frame, at its start, finished rebuilds
// are swapped in on the main thread; headless engines run the builder in its
// deterministic mode, so that a replay sees every swap on the same frame.
#include <memory>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationSettings.h"

namespace engine {

class Engine;

class NavigationSystem {
 public:
  NavigationSystem(Engine& engine, NavigationSettings settings = {});
  ~NavigationSystem();
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  /// The system of an engine, or null.
  static NavigationSystem* Of(const Engine* engine);
  /// The system of Engine::Current(), or null.
  static NavigationSystem* Current();

  NavMesh& Mesh() { return _mesh; }
  NavMeshBuilder& Builder() { return *_builder; }
  const NavigationSettings& Settings() const { return _settings; }

 private:
  Engine& _engine;
  NavigationSettings _settings;
  NavMesh _mesh;
  std::unique_ptr<NavMeshBuilder> _builder;
  int _tickHook = 0;
};

}  // namespace engine
