/*
 * Runs the enabled animators once per frame through an engine hook and teaches the component
 * registry to fill an Animator from content. Evaluate can run event handlers that change the
 * enabled list, so each pass walks a snapshot instead of the list itself.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine, AssetDatabase& assets) : _engine(engine), _controllers(assets) {
  _batch.reserve(256);
  _hook = _engine.AddHook(FramePhase::Animate, [this] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

AnimationSystem::~AnimationSystem() { _engine.RemoveHook(_hook); }

void AnimationSystem::RegisterComponents(ComponentRegistry& registry) {
  // The callback captures `this` for its controller library, so the system must outlive every use
  // of the registration. A field that is absent leaves the animator's current value.
  registry.Register<Animator>("Animator", [this](Animator& a, const FieldReader& f) {
    std::string controller;
    if (f.Read("controller", controller) && !controller.empty()) {
      try {
        a.SetController(_controllers.Load(controller));
      } catch (const ContentError& e) {
        f.Fail("controller", e.what());
      }
    }
    float speed = a.Speed();
    if (f.Read("speed", speed)) a.SetSpeed(speed);
    bool unscaled = a.UnscaledTime();
    if (f.Read("unscaledTime", unscaled)) a.SetUnscaledTime(unscaled);
  });
}

void AnimationSystem::Update(float scaledDelta, float unscaledDelta) {
  _batch.clear();
  // The id is stored beside the pointer because the animator may be destroyed during the pass; the
  // id can be tested without touching the pointer.
  for (Animator* a : Animator::EnabledAnimators()) _batch.push_back(Entry{a, a->GetInstanceID()});
  for (const Entry& e : _batch) {
    // Still alive and still on: an earlier animator's event may have changed that.
    if (!Object::IsAlive(e.id) || !e.animator->IsActiveAndEnabled()) continue;
    e.animator->Evaluate(scaledDelta, unscaledDelta);
  }
}

}  // namespace engine
