#pragma once
// Plays an animator controller on its object: keeps the parameter values, runs the
// state machine once per frame (the AnimationSystem calls Evaluate in the Animate
// phase) and calls the operations its clips name at their event times.
//
// Events: each time a playing clip passes an event's time the operations
// registered under that name run, once per pass, in clip order; also when a loop
// wraps or the clip plays backwards (negative speed), never while the speed is 0.
// A clip whose first frame plays backwards (negative speed) starts from its end.
//
//   animator.AddEventHandler<&AttackAbility::StartAttack>("StartAttack", this);
//   animator.SetBool("Attack", true);
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/animation/AnimatorPose.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace engine {

class Animator : public Component {
 public:
  using EventHandler = Delegate<void()>;

  Animator();
  ~Animator() override;

  /// The id the parameter setters also accept; hash names once, outside the frame loop.
  static constexpr uint32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

  const AnimatorControllerPtr& Controller() const { return _controller; }
  /// Swaps the controller; parameters of the same name and type keep their values,
  /// the others take the new controller's defaults, and play restarts in its default state.
  void SetController(AnimatorControllerPtr controller);

  // Parameters. An unknown name, or a name of another type, is logged once and ignored.
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
  void SetBool(uint32_t id, bool value, std::string_view name = {});
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(uint32_t id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
  void SetFloat(uint32_t id, float value, std::string_view name = {});
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(uint32_t id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
  void SetInteger(uint32_t id, int value, std::string_view name = {});
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(uint32_t id) const;
  /// A trigger stays set until a transition that tests it is taken (or it is reset).
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
  void SetTrigger(uint32_t id, std::string_view name = {});
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
  void ResetTrigger(uint32_t id, std::string_view name = {});
  bool HasParameter(std::string_view name) const;

  /// Multiplies every state's speed (1 by default).
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  /// True: plays in real time, ignoring the time scale.
  bool UnscaledTime() const { return _unscaledTime; }
  void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

  // Events.
  /// Registers `handler` for the clip event `function`. `owner` (usually the
  /// component the handler calls) makes the handler lapse once it is destroyed.
  void AddEventHandler(std::string_view function, EventHandler handler, const Object* owner = nullptr);
  template <auto Method, class T>
  void AddEventHandler(std::string_view function, T* target) {
    AddEventHandler(function, EventHandler::template Bind<Method>(target), target);
  }
  /// Removes a registration equal to `handler`; false if there was none.
  bool RemoveEventHandler(std::string_view function, const EventHandler& handler);
  /// Removes every registration whose owner is `owner`.
  void RemoveEventHandlers(const Object* owner);

  // What is playing, for drawing and for tests.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view name) const;
  /// Seconds into the current state's clip (0..duration; loops wrap).
  float StateTime() const;
  /// Clip progress of the current state, 0..1 (the loop's share for looping clips).
  float NormalizedTime() const;
  /// Share of the clip played since the state was entered (2.5 = two and a half times through).
  float PlayedTime() const { return static_cast<float>(_current.played); }
  bool IsInTransition() const { return _fadeDuration > 0.0; }
  /// 0..1 while cross-fading from the previous state, 1 otherwise.
  float TransitionBlend() const;
  const std::string& PreviousStateName() const;
  /// The effective playback speed of the current state (state speed × parameter × Speed()).
  float StateSpeed() const;
  const AnimatorPose& Pose() const { return _pose; }

  /// Runs one frame: transitions, clip time, events, pose. The AnimationSystem calls
  /// this in the Animate phase with the frame's delta (scaled or not, as set).
  void Evaluate(float scaledDelta, float unscaledDelta);

  /// Animators active and enabled, in the order they were switched on.
  static const std::vector<Animator*>& EnabledAnimators();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Slot {
    int state = -1;
    double time = 0.0;        // seconds into the clip; keeps counting across loops
    double played = 0.0;      // share of the clip played this visit, for exit times
    double prevPlayed = 0.0;  // `played` before the last advance
    bool fresh = true;        // nothing advanced yet: events at the start point count
  };
  struct Handler {
    uint32_t hash;
    std::string function;
    EventHandler handler;
    int32_t ownerId;
  };

  int ParameterIndex(uint32_t id, AnimatorParameterType type, std::string_view name) const;
  void WarnOnce(uint32_t id, std::string_view name, const char* what) const;
  void Restart();
  void Enter(int state, float fadeSeconds);
  bool TryTransitions();
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimeReached(const AnimatorTransition& t) const;
  void Advance(Slot& slot, double dt);
  void FireEvents(const AnimatorState& state, double from, double to, bool includeStart);
  void Dispatch(const AnimationClipEvent& event);
  void UpdatePose();
  void SampleState(const Slot& slot, float weight);
  float EffectiveSpeed(const AnimatorState& state) const;

  AnimatorControllerPtr _controller;
  std::vector<AnimatorValue> _values;
  // The next controller's values are built here and swapped in, so that a fighter
  // changing controllers with its weapon mid-fight reuses both buffers.
  std::vector<AnimatorValue> _nextValues;
  std::vector<Handler> _handlers;
  mutable std::vector<uint32_t> _warned;
  AnimatorPose _pose;
  Slot _current;
  Slot _previous;
  double _fadeDuration = 0.0;  // > 0 while cross-fading
  double _fadeElapsed = 0.0;
  uint32_t _generation = 0;    // bumps on every state change, so events stop firing for a left state
  float _speed = 1.0f;
  bool _unscaledTime = false;
  int _listIndex = -1;
};

}  // namespace engine
