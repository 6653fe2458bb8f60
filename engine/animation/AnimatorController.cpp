/*
 * Stores a loaded controller and answers look-ups on it. The constructor sorts the flat transition
 * list into one list for any state and one per state, keeping the given order within each. The
 * Find methods scan from the front and give an index, or -1 when nothing matches.
 */
#include "engine/animation/AnimatorController.h"

#include <utility>

namespace engine {

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<std::string> channels, std::vector<AnimatorState> states,
                                       std::vector<AnimatorTransition> transitions, int defaultState)
    : _name(std::move(name)),
      _parameters(std::move(parameters)),
      _channels(std::move(channels)),
      _states(std::move(states)),
      _fromState(_states.size()),
      _defaultState(defaultState) {
  // A `from` of 0 or more must be a valid state index, as it is used here unchecked; _fromState
  // has one list per state, even for states without transitions.
  for (AnimatorTransition& t : transitions) {
    if (t.from < 0)
      _anyState.push_back(std::move(t));
    else
      _fromState[static_cast<size_t>(t.from)].push_back(std::move(t));
  }
}

int AnimatorController::FindParameter(uint32_t hash) const {
  for (size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(uint32_t hash) const {
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindChannel(std::string_view name) const {
  for (size_t i = 0; i < _channels.size(); ++i)
    if (_channels[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
