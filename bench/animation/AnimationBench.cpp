// Cost of one frame of 1000 animators and of 1000 tweens, and the heap
// allocations that frame makes once everything is running (expected: none).
//
//   bench_animation [frames]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/BenchClock.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kCount = 1000;
constexpr float kDelta = 1.0f / 60.0f;

// Receives the sample controller's attack events, as an attack ability would.
class Receiver : public engine::Component {
 public:
  void Bind(engine::Animator& a) {
    a.AddEventHandler<&Receiver::Hit>("StartCombo", this);
    a.AddEventHandler<&Receiver::Hit>("StartAttack", this);
    a.AddEventHandler<&Receiver::Hit>("AttackMove", this);
    a.AddEventHandler<&Receiver::Hit>("AttackFxPlay", this);
    a.AddEventHandler<&Receiver::Hit>("EndAttack", this);
    a.AddEventHandler<&Receiver::Hit>("EndCombo", this);
  }
  void Hit() { ++calls; }
  long calls = 0;
};

void Report(const char* what, std::vector<double>& samples, uint64_t allocations, int frames) {
  bench::Summary s = bench::Summarize(samples);
  std::printf("%s\n", what);
  bench::Print("  median per frame", s.median * 1e6, "us");
  bench::Print("  p99 per frame", s.p99 * 1e6, "us");
  bench::Print("  mean per frame", s.mean * 1e6, "us");
  bench::Print("  heap allocations per frame (steady state)", static_cast<double>(allocations) / frames, "");
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
  engine::Log::SetConsoleEnabled(false);
  engine::Engine engine;
  engine::AssetDatabase assets(KELVASH_CONTENT_DIR);
  engine::AnimationSystem animation(engine, assets);
  engine::TweenSystem tweens(engine);

  // 1000 fighters on the sample controller: a third walking, a third punching in a
  // loop, a third idling; every punch fires six clip events.
  engine::AnimatorControllerPtr controller = animation.Controllers().Load("Sample");
  std::vector<engine::Animator*> animators;
  long eventCalls = 0;
  std::vector<Receiver*> receivers;
  for (int i = 0; i < kCount; ++i) {
    engine::GameObject& g = engine::GameObject::Create("Fighter");
    auto& a = g.AddComponent<engine::Animator>();
    a.SetController(controller);
    auto& r = g.AddComponent<Receiver>();
    r.Bind(a);
    if (i % 3 == 0) a.SetFloat("speed", 1.0f);
    animators.push_back(&a);
    receivers.push_back(&r);
  }
  constexpr uint32_t kAttack = engine::Animator::StringToHash("Attack");

  // 1000 tweens: endless sequences of moves, scales, a jump and a callback, as
  // the level's movers and menus use them.
  long callbacks = 0;
  for (int i = 0; i < kCount; ++i) {
    engine::Transform& t = engine::GameObject::Create("Mover").GetTransform();
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::LocalMove(t, engine::Vec3(3.0f, 0.0f, 0.0f), 1.0f))
        .Join(engine::Tweens::Scale(t, 1.5f, 0.5f))
        .AppendInterval(0.3f)
        .AppendCallback([&callbacks] { ++callbacks; })
        .Append(engine::Tweens::LocalJump(t, engine::Vec3(0.0f), 1.0f, 2, 1.0f))
        .SetLoops(-1);
  }

  auto animateFrame = [&] {
    for (size_t i = 0; i < animators.size(); ++i)
      if (i % 3 == 1 && animators[i]->IsInState("Idle")) animators[i]->SetBool(kAttack, true);
    animation.Update(kDelta, kDelta);
  };

  // Warm up: every state, transition and loop has been through once.
  for (int f = 0; f < 300; ++f) {
    animateFrame();
    tweens.Manager().Update(kDelta, kDelta);
  }

  std::vector<double> animSamples, tweenSamples;
  animSamples.reserve(static_cast<size_t>(frames));
  tweenSamples.reserve(static_cast<size_t>(frames));
  uint64_t animAllocations = 0, tweenAllocations = 0;
  for (int f = 0; f < frames; ++f) {
    {
      bench::AllocScope scope;
      const auto start = bench::Clock::now();
      animateFrame();
      animSamples.push_back(bench::SecondsSince(start));
      animAllocations += scope.Count();
    }
    {
      bench::AllocScope scope;
      const auto start = bench::Clock::now();
      tweens.Manager().Update(kDelta, kDelta);
      tweenSamples.push_back(bench::SecondsSince(start));
      tweenAllocations += scope.Count();
    }
  }
  for (Receiver* r : receivers) eventCalls += r->calls;

  std::printf("bench_animation: %d frames of %.4f s, %d animators, %d tweens\n", frames, kDelta, kCount, kCount);
  Report("1000 animators, one frame (transitions, clip events, poses)", animSamples, animAllocations, frames);
  Report("1000 endless tween sequences, one frame", tweenSamples, tweenAllocations, frames);
  std::printf("  (clip events dispatched: %ld, sequence callbacks: %ld)\n", eventCalls, callbacks);
  engine.Shutdown();
  return 0;
}
