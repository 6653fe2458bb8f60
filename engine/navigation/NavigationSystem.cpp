/*
 * Connects the navigation mesh and its builder to an engine's frame loop and keeps a process-wide
 * registry from engines to systems. Construction passes the settings on, starts the builder, hooks
 * its Tick and registers the system; destruction undoes the hook and the registration.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Runs parallel to Owners(): the same index in both belongs to one system, so entries are added
// and erased in pairs.
std::vector<NavigationSystem*>& Systems() {
  static std::vector<NavigationSystem*> systems;
  return systems;
}
std::vector<const Engine*>& Owners() {
  static std::vector<const Engine*> owners;
  return owners;
}
}  // namespace

NavigationSystem::NavigationSystem(Engine& engine, NavigationSettings settings)
    : _engine(engine), _settings(std::move(settings)) {
  for (const auto& agent : _settings.agentTypes) _mesh.SetBuildSettings(agent);
  for (int area = 0; area < NavMeshAreas::Count; ++area) _mesh.SetAreaCost(area, _settings.areaCosts[static_cast<size_t>(area)]);
  NavMeshBuilderOptions options;
  options.deterministic = engine.IsHeadless();
  options.deterministicSwapDelayFrames = _settings.deterministicSwapDelayFrames;
  _builder = std::make_unique<NavMeshBuilder>(options);
  // At the start of the frame, before anything queries: the whole frame sees one mesh,
  // and a rebuild requested during this frame counts from this frame's number.
  _tickHook = engine.AddHook(FramePhase::Input, [b = _builder.get()] { b->Tick(Time::FrameCount()); }, 100);
  Systems().push_back(this);
  Owners().push_back(&engine);
}

NavigationSystem::~NavigationSystem() {
  // The hook holds a raw builder pointer, so it goes before the members are destroyed.
  _engine.RemoveHook(_tickHook);
  auto& systems = Systems();
  auto& owners = Owners();
  for (size_t i = 0; i < systems.size(); ++i)
    if (systems[i] == this) {
      systems.erase(systems.begin() + static_cast<std::ptrdiff_t>(i));
      owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
}

NavigationSystem* NavigationSystem::Of(const Engine* engine) {
  if (!engine) return nullptr;
  const auto& owners = Owners();
  // Searches from the back, so the newest system wins if an engine has several.
  for (size_t i = owners.size(); i-- > 0;)
    if (owners[i] == engine) return Systems()[i];
  return nullptr;
}

NavigationSystem* NavigationSystem::Current() { return Of(Engine::Current()); }

}  // namespace engine
