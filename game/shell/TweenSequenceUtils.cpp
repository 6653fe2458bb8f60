/*
 * Creates tween sequences labelled with their scene and owner, and kills those still playing when
 * that scene unloads. The label set in CreateSequence is what the unload handler searches, so the
 * two must stay in step. Creating a sequence also installs the handler on the owner's engine.
 */
#include "game/shell/TweenSequenceUtils.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Kelvash::Utils {

bool TweenSequenceUtils::_isSubscribe = false;

namespace {
// The flag says whether the hook is in; engines come and go in tests, so the hook
// is tied to the engine it was installed on.
engine::Engine* g_subscribedEngine = nullptr;

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates its result with malloc, so it is freed here, after the copy into name;
  // freeing null does nothing.
  std::free(demangled);
  return name;
}
}  // namespace

std::string TweenSequenceUtils::OwnerText(const engine::Component& owner) {
  return owner.Name() + " (" + TypeName(typeid(owner)) + ")";
}

engine::Sequence TweenSequenceUtils::CreateSequence(const engine::Component& owner) {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  const engine::Scene* scene = owner.GetGameObject().GetScene();
  // A Hud component on object Panel in scene Battle gets "Battle Panel (Hud)".
  sequence.SetId((scene ? scene->Name() : std::string()) + " " + OwnerText(owner));
  TrySubscribe(owner.GetEngine());
  return sequence;
}

void TweenSequenceUtils::TrySubscribe(engine::Engine* engine) {
  // Without this check each new sequence would add another handler to the same engine.
  if (!engine || (_isSubscribe && g_subscribedEngine == engine)) return;
  engine->Scenes().SceneUnloaded.Add(engine::Delegate<void(engine::Scene&)>::FromLambda(
      nullptr, "TweenSequenceUtils::OnSceneUnload", [](engine::Scene& scene) { OnSceneUnload(scene); }));
  g_subscribedEngine = engine;
  _isSubscribe = true;
}

void TweenSequenceUtils::ResetSequence(engine::Sequence& sequence, bool complete, bool withCallbacks) {
  if (!sequence.IsActive()) return;
  // Completing a sequence with auto-kill on could kill it before the explicit Kill below.
  sequence.SetAutoKill(false);
  if (complete) sequence.Complete(withCallbacks);
  sequence.Kill(false);
}

engine::Sequence TweenSequenceUtils::ReplaceSequence(engine::Sequence& sequence, const engine::Component& owner,
                                                     bool complete, bool withCallbacks) {
  ResetSequence(sequence, complete, withCallbacks);
  // The new sequence is only returned; the caller has to store it.
  return CreateSequence(owner);
}

void TweenSequenceUtils::OnSceneUnload(engine::Scene& scene) {
  std::vector<engine::Tween> playing;
  // Collected into a local list first, so killing tweens does not disturb the loop.
  engine::Tweens::PlayingTweens(playing);
  for (engine::Tween& tween : playing) {
    const std::string& id = tween.Id();
    // Tweens without an id cannot be tied to a scene and are left running.
    if (id.empty() || id.find(scene.Name()) == std::string::npos) continue;
    engine::Log::Warning(fmt::format("Sequence scene {0} don't killing!!! It's murdered!!!", id));
    tween.Kill();
  }
}

}  // namespace Kelvash::Utils
