#pragma once
// An animator controller asset: parameters, states with their clips, transitions
// between states, and the pose curves that stand in for skeletal animation. Made
// from JSON by ParseAnimatorController (see AnimatorControllerLoader.h for the
// format) and shared, read-only, by every Animator that uses it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// 32-bit FNV-1a of a name; what parameters, states and events are looked up by.
constexpr uint32_t AnimatorHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

/// A parameter's value; the field its type uses is meaningful.
struct AnimatorValue {
  float number = 0.0f;  // Float
  int integer = 0;      // Int
  bool flag = false;    // Bool and Trigger
};

struct AnimatorParameter {
  std::string name;
  uint32_t hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  AnimatorValue defaultValue;
};

/// An operation called on the animator's object when the clip passes `time` (seconds).
struct AnimationClipEvent {
  float time = 0.0f;
  std::string function;
  uint32_t hash = 0;
};

/// A parameter write made when a state is entered.
struct AnimatorParameterWrite {
  int parameter = -1;
  AnimatorValue value;
};

/// Keyframes of one pose channel over a state's normalized time (0..1), straight
/// lines between them.
struct AnimatorPoseCurve {
  int channel = -1;
  std::vector<float> times;
  std::vector<float> values;
};

struct AnimatorState {
  std::string name;
  uint32_t hash = 0;
  float duration = 1.0f;  // seconds of the clip at speed 1
  bool loop = false;
  float speed = 1.0f;
  int speedParameter = -1;  // a float parameter that multiplies the speed, or -1
  std::vector<AnimationClipEvent> events;  // by time
  std::vector<AnimatorParameterWrite> onEnter;
  std::vector<AnimatorPoseCurve> curves;
};

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int from = -1;  // -1: from any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  /// Share of the clip played (1 = once through, in either direction) before it may leave.
  float exitTime = 1.0f;
  float duration = 0.0f;  // seconds of cross-fade
  bool canTransitionToSelf = false;  // any-state transitions only
};

class AnimatorController {
 public:
  AnimatorController(std::string name, std::vector<AnimatorParameter> parameters, std::vector<std::string> channels,
                     std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions, int defaultState);

  const std::string& Name() const { return _name; }
  const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
  const std::vector<std::string>& Channels() const { return _channels; }
  const std::vector<AnimatorState>& States() const { return _states; }
  int DefaultState() const { return _defaultState; }

  /// Transitions from any state, in file order.
  const std::vector<AnimatorTransition>& AnyStateTransitions() const { return _anyState; }
  /// Transitions leaving `state`, in file order.
  const std::vector<AnimatorTransition>& TransitionsFrom(int state) const { return _fromState[static_cast<size_t>(state)]; }

  /// Index of the parameter with this hash, or -1.
  int FindParameter(uint32_t hash) const;
  int FindState(uint32_t hash) const;
  int FindChannel(std::string_view name) const;

 private:
  std::string _name;
  std::vector<AnimatorParameter> _parameters;
  std::vector<std::string> _channels;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _anyState;
  std::vector<std::vector<AnimatorTransition>> _fromState;
  int _defaultState = 0;
};

}  // namespace engine
