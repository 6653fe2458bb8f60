// Animator: the per-frame state machine — transitions, clip time, events, pose.
#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"

namespace engine {
namespace {

// A frame longer than this many loops of a clip fires only this many passes of
// its events (a paused game resuming with a huge delta must not flood handlers).
constexpr int kMaxPassesPerFrame = 64;
// Float clip times summed frame by frame fall a hair short of round numbers.
constexpr double kExitSlack = 1e-6;

double Fraction(double time, const AnimatorState& s) {
  const double x = time / s.duration;
  if (!s.loop) return std::clamp(x, 0.0, 1.0);
  return x - std::floor(x);
}

// The curve needs at least one key, and its end values hold outside the key range. With keys [0,
// 0], [0.3, 90], [1, 0], t = 0.15 lies halfway to the second key and gives 45.
float SampleCurve(const AnimatorPoseCurve& c, float t) {
  const size_t n = c.times.size();
  if (t <= c.times.front()) return c.values.front();
  if (t >= c.times.back()) return c.values.back();
  size_t hi = 1;
  while (hi < n && c.times[hi] < t) ++hi;
  const float span = c.times[hi] - c.times[hi - 1];
  const float k = span > 0.0f ? (t - c.times[hi - 1]) / span : 1.0f;
  return c.values[hi - 1] + (c.values[hi] - c.values[hi - 1]) * k;
}

}  // namespace

// The three factors multiply, so a negative product plays the clip backwards and a zero one
// freezes it. A negative speedParameter index means the state has no multiplier.
float Animator::EffectiveSpeed(const AnimatorState& s) const {
  const float multiplier = s.speedParameter >= 0 ? _values[static_cast<size_t>(s.speedParameter)].number : 1.0f;
  return s.speed * multiplier * _speed;
}

float Animator::StateSpeed() const {
  if (!_controller || _current.state < 0) return 0.0f;
  return EffectiveSpeed(_controller->States()[static_cast<size_t>(_current.state)]);
}

float Animator::NormalizedTime() const {
  if (!_controller || _current.state < 0) return 0.0f;
  return static_cast<float>(Fraction(_current.time, _controller->States()[static_cast<size_t>(_current.state)]));
}

float Animator::StateTime() const {
  if (!_controller || _current.state < 0) return 0.0f;
  const AnimatorState& s = _controller->States()[static_cast<size_t>(_current.state)];
  return static_cast<float>(Fraction(_current.time, s) * s.duration);
}

float Animator::TransitionBlend() const {
  return IsInTransition() ? static_cast<float>(std::min(1.0, _fadeElapsed / _fadeDuration)) : 1.0f;
}

// Parameters keep their values, except those the default state's onEnter writes. The generation
// moves even without a controller, so an event pass in progress stops.
void Animator::Restart() {
  _current = Slot{};
  _previous = Slot{};
  _fadeDuration = 0.0;
  _fadeElapsed = 0.0;
  ++_generation;
  if (_controller) {
    Enter(_controller->DefaultState(), 0.0f);
    UpdatePose();
  }
}

void Animator::Enter(int state, float fadeSeconds) {
  // Only one outgoing state is remembered, so entering a state during a fade drops the older one
  // from the blend.
  if (fadeSeconds > 0.0f && _current.state >= 0) {
    _previous = _current;
    _fadeDuration = fadeSeconds;
    _fadeElapsed = 0.0;
  } else {
    _previous = Slot{};
    _fadeDuration = 0.0;
  }
  const AnimatorState& s = _controller->States()[static_cast<size_t>(state)];
  // These writes come before the speed is read below, because they may change the parameter that
  // scales it.
  for (const AnimatorParameterWrite& w : s.onEnter) _values[static_cast<size_t>(w.parameter)] = w.value;
  _current = Slot{};
  _current.state = state;
  // Played backwards, a clip starts from its end.
  _current.time = EffectiveSpeed(s) < 0.0f ? s.duration : 0.0;
  ++_generation;
}

// Transitions are tested only outside a fade, and a state entered here already advances by this
// frame's dt. The fade itself runs on dt alone, unaffected by either clip's speed.
void Animator::Evaluate(float scaledDelta, float unscaledDelta) {
  if (!_controller || _current.state < 0) return;
  const double dt = _unscaledTime ? unscaledDelta : scaledDelta;
  if (!IsInTransition()) TryTransitions();
  // Taken after TryTransitions, so only a state change made by an event handler below counts as a
  // change.
  const uint32_t generation = _generation;
  if (IsInTransition()) Advance(_previous, dt);
  // An event of the state being left may already have moved the machine on.
  if (generation == _generation) Advance(_current, dt);
  if (IsInTransition()) {
    _fadeElapsed += dt;
    if (_fadeElapsed >= _fadeDuration) {
      _fadeDuration = 0.0;
      _previous = Slot{};
    }
  }
  UpdatePose();
}

// Any-state transitions are tried before the state's own, and within each list the first that
// passes wins. Triggers are cleared before Enter, so an onEnter write can set one again.
bool Animator::TryTransitions() {
  auto passes = [this](const AnimatorTransition& t) {
    return ConditionsHold(t) && (!t.hasExitTime || ExitTimeReached(t));
  };
  const AnimatorTransition* chosen = nullptr;
  for (const AnimatorTransition& t : _controller->AnyStateTransitions()) {
    if (t.to == _current.state && !t.canTransitionToSelf) continue;
    if (passes(t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen)
    for (const AnimatorTransition& t : _controller->TransitionsFrom(_current.state))
      if (passes(t)) {
        chosen = &t;
        break;
      }
  if (!chosen) return false;
  // A trigger is used up by the transition that tested it.
  for (const AnimatorCondition& c : chosen->conditions)
    if (_controller->Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      _values[static_cast<size_t>(c.parameter)].flag = false;
  Enter(chosen->to, chosen->duration);
  return true;
}

// All conditions must hold. An empty list passes, which lets a transition depend on exit time
// alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorValue& v = _values[static_cast<size_t>(c.parameter)];
    const bool isInt = _controller->Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
    // Ints are compared as floats against the threshold; If and IfNot look only at the flag.
    const float number = isInt ? static_cast<float>(v.integer) : v.number;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.flag; break;
      case AnimatorConditionMode::IfNot: ok = !v.flag; break;
      case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
      case AnimatorConditionMode::Less: ok = number < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = number == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = number != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Exit times count passes played, in either direction. For a looping clip with exit 0.75, going
// from 0.7 to 0.8 passes gives floors -1 and 0, so the exit is offered; from 0.8 to 0.9 both are
// 0, so it waits until 1.75.
bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
  const AnimatorState& s = _controller->States()[static_cast<size_t>(_current.state)];
  if (!s.loop || t.exitTime >= 1.0f) return _current.played + kExitSlack >= t.exitTime;
  // A looping clip offers its exit once per loop, when play passes that point.
  return std::floor(_current.played + kExitSlack - t.exitTime) > std::floor(_current.prevPlayed + kExitSlack - t.exitTime);
}

void Animator::Advance(Slot& slot, double dt) {
  const AnimatorState& s = _controller->States()[static_cast<size_t>(slot.state)];
  const double delta = dt * EffectiveSpeed(s);
  // Updated even when the clip is frozen; otherwise a looping clip stopped just past its exit
  // point would offer that exit again every frame.
  slot.prevPlayed = slot.played;
  if (delta == 0.0) return;  // frozen: no time, no events
  // A clip whose first play runs backwards starts from its end, whatever the speed was on entry.
  if (slot.fresh) slot.time = delta < 0.0 ? s.duration : 0.0;
  const double from = slot.time;
  double to = from + delta;
  if (!s.loop) to = std::clamp(to, 0.0, static_cast<double>(s.duration));
  // Counts the full step even when the time was clamped, so a clip held at its end can still reach
  // an exit time above 1.
  slot.played += std::abs(delta) / s.duration;
  // The slot is finished before events fire, because a handler may enter another state and
  // overwrite it.
  slot.time = to;
  const bool includeStart = slot.fresh;
  slot.fresh = false;
  // A clip resting at its end has to == from and fires nothing more. The first step includes its
  // starting point, so an event at time 0 is not lost.
  if (to != from || includeStart) FireEvents(s, from, to, includeStart);
}

void Animator::FireEvents(const AnimatorState& s, double from, double to, bool includeStart) {
  if (s.events.empty()) return;
  const uint32_t generation = _generation;
  const double d = s.duration;
  auto within = [&](double t) {
    // The window leaves out its start and includes its end, so an event exactly on a frame
    // boundary fires in one frame, not two.
    const bool pastStart = to >= from ? (t > from || (includeStart && t == from)) : (t < from || (includeStart && t == from));
    return pastStart && (to >= from ? t <= to : t >= to);
  };
  // Each pass over the clip (one for clips that do not loop), events in play order.
  const bool forward = to >= from;
  // Start of the loop that holds `from`. With a 0.6 s clip going from 0.5 to 0.7, an event at 0.05
  // misses at base 0 but fires at base 0.6, as time 0.65.
  double base = s.loop ? std::floor(from / d) * d : 0.0;
  for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
    if (forward) {
      for (const AnimationClipEvent& e : s.events) {
        if (!within(base + e.time)) continue;
        Dispatch(e);
        // The handler moved the machine to another state, so the remaining events of this clip are
        // dropped.
        if (generation != _generation) return;
      }
    } else {
      for (size_t i = s.events.size(); i-- > 0;) {
        if (!within(base + s.events[i].time)) continue;
        Dispatch(s.events[i]);
        if (generation != _generation) return;
      }
    }
    if (!s.loop) return;
    base += forward ? d : -d;
    // Strict comparisons allow one more pass when a loop boundary falls exactly on `to`, where an
    // event at the clip's start or end may sit.
    if (forward ? base > to : base + d < to) return;
  }
}

void Animator::UpdatePose() {
  // SampleState adds into the channels, so they must start at zero. A channel that one state has
  // no curve for blends with 0: 90 at weight 0.25 gives 22.5.
  std::fill(_pose._values.begin(), _pose._values.end(), 0.0f);
  if (_current.state < 0 || _pose._values.empty()) return;
  const float blend = TransitionBlend();
  SampleState(_current, blend);
  if (IsInTransition() && _previous.state >= 0) SampleState(_previous, 1.0f - blend);
}

void Animator::SampleState(const Slot& slot, float weight) {
  const AnimatorState& s = _controller->States()[static_cast<size_t>(slot.state)];
  const float t = static_cast<float>(Fraction(slot.time, s));
  for (const AnimatorPoseCurve& c : s.curves) _pose._values[static_cast<size_t>(c.channel)] += weight * SampleCurve(c, t);
}

}  // namespace engine
