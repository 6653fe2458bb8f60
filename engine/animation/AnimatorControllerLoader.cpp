/*
 * Turns controller JSON into an immutable AnimatorController and caches the results by path. Node
 * wraps a JSON value with its path, so that a failed check can name the exact spot. Parser reads
 * parameters and channels first, then states, then transitions, because each step resolves names
 * to indices gathered by the earlier ones. Bad content ends in a ContentError and yields no
 * controller.
 */
#include "engine/animation/AnimatorControllerLoader.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/JsonNumbers.h"

namespace engine {
namespace {

using nlohmann::json;

/// One JSON node and its path, for errors that point at the bad value.
struct Node {
  // A reference into the document, like `file` below, so a Node must not outlive the JSON or the
  // file name it was made from.
  const json& value;
  // Grows with each At: the name of the first state has the path "/states/0/name". The root's path
  // is empty and is reported as "/".
  std::string path;
  const std::string& file;

  // Marked noreturn so that value-returning functions can end in Fail without a return after it.
  [[noreturn]] void Fail(const std::string& what) const { throw ContentError(file, path.empty() ? "/" : path, what); }
  // A missing key makes the JSON library throw its own exception instead of a ContentError, so
  // callers check with Has or go through Require.
  Node At(std::string_view key) const { return Node{value.at(std::string(key)), path + "/" + std::string(key), file}; }
  Node At(size_t index) const { return Node{value.at(index), path + "/" + std::to_string(index), file}; }
  // False for anything that is not an object, which lets Require report a missing key on an array
  // or number too.
  bool Has(std::string_view key) const { return value.is_object() && value.contains(std::string(key)); }

  const json& Array() const {
    if (!value.is_array()) Fail("expected an array");
    return value;
  }
  std::string String() const {
    if (!value.is_string()) Fail("expected a string");
    return value.get<std::string>();
  }
  float Number() const {
    float number = 0;
    if (!JsonNumbers::ReadFloat(value, number)) Fail("expected a finite number");
    return number;
  }
  bool Bool() const {
    if (!value.is_boolean()) Fail("expected true or false");
    return value.get<bool>();
  }
  // The fallback covers an absent key; a value that is present but of the wrong type still fails.
  float NumberOr(std::string_view key, float fallback) const { return Has(key) ? At(key).Number() : fallback; }
  bool BoolOr(std::string_view key, bool fallback) const { return Has(key) ? At(key).Bool() : fallback; }
  Node Require(std::string_view key) const {
    if (!Has(key)) Fail("'" + std::string(key) + "' is required");
    return At(key);
  }
};

AnimatorParameterType ParseType(const Node& n) {
  const std::string s = n.String();
  if (s == "float") return AnimatorParameterType::Float;
  if (s == "int") return AnimatorParameterType::Int;
  if (s == "bool") return AnimatorParameterType::Bool;
  if (s == "trigger") return AnimatorParameterType::Trigger;
  n.Fail("expected one of: float, int, bool, trigger");
}

// Fills just the field that `type` uses and leaves the others at their defaults. The parameter's
// type must therefore be known before its value is read.
AnimatorValue ParseValue(const Node& n, AnimatorParameterType type) {
  AnimatorValue v;
  switch (type) {
    case AnimatorParameterType::Float: v.number = n.Number(); break;
    case AnimatorParameterType::Int:
      if (!JsonNumbers::Read(n.value, v.integer)) n.Fail("expected an integer that fits 32 bits");
      break;
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: v.flag = n.Bool(); break;
  }
  return v;
}

AnimatorConditionMode ParseMode(const Node& n) {
  static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
      {"if", AnimatorConditionMode::If},       {"ifNot", AnimatorConditionMode::IfNot},
      {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
      {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual}};
  const std::string s = n.String();
  for (const auto& [name, mode] : kModes)
    if (s == name) return mode;
  n.Fail("expected one of: if, ifNot, greater, less, equals, notEqual");
}

// Good for one document: Parse moves the collected vectors out while the index maps keep their
// entries, so a second Parse would resolve names wrongly.
class Parser {
 public:
  explicit Parser(const std::string& file) : _file(file) {}

  AnimatorControllerPtr Parse(const json& rootJson) {
    Node root{rootJson, "", _file};
    if (!rootJson.is_object()) root.Fail("expected an object");
    if (root.Has("parameters")) ParseParameters(root.At("parameters"));
    if (root.Has("channels")) {
      const Node list = root.At("channels");
      for (size_t i = 0; i < list.Array().size(); ++i) {
        // A repeated name keeps its first index. For ["a", "b", "a"] the controller has 3
        // channels, and curves for "a" go to channel 0.
        _channelIndex.emplace(list.At(i).String(), static_cast<int>(_channels.size()));
        _channels.push_back(list.At(i).String());
      }
    }
    const Node states = root.Require("states");
    if (states.Array().empty()) states.Fail("a controller needs at least one state");
    // All states are declared before any is filled in, so _states no longer grows and the
    // reference passed to ParseState stays valid. A repeated state name is also reported ahead of
    // mistakes inside the states.
    for (size_t i = 0; i < states.value.size(); ++i) DeclareState(states.At(i));
    for (size_t i = 0; i < states.value.size(); ++i) ParseState(states.At(i), _states[i]);
    // Index 0 exists because an empty state list was refused above.
    int defaultState = 0;
    if (root.Has("defaultState")) defaultState = StateIndex(root.At("defaultState"), false);
    std::vector<AnimatorTransition> transitions;
    if (root.Has("transitions")) {
      const Node list = root.At("transitions");
      for (size_t i = 0; i < list.Array().size(); ++i) transitions.push_back(ParseTransition(list.At(i)));
    }
    // The file path becomes the controller's name, which is what the animator's parameter warnings
    // print.
    return std::make_shared<const AnimatorController>(_file, std::move(_parameters), std::move(_channels),
                                                      std::move(_states), std::move(transitions), defaultState);
  }

 private:
  void ParseParameters(const Node& list) {
    // Array() in the loop condition checks the type before the first At(i); the other list loops
    // rely on the same order.
    for (size_t i = 0; i < list.Array().size(); ++i) {
      const Node n = list.At(i);
      AnimatorParameter p;
      p.name = n.Require("name").String();
      p.hash = AnimatorHash(p.name);
      p.type = n.Has("type") ? ParseType(n.At("type")) : AnimatorParameterType::Float;
      if (n.Has("default")) p.defaultValue = ParseValue(n.At("default"), p.type);
      // Compares hashes and not names, since animators look parameters up by hash. Two different
      // names with the same hash are refused as well, because the second could not be reached.
      if (!_parameterHashes.insert(p.hash).second) n.At("name").Fail("parameter '" + p.name + "' is declared twice");
      _parameterIndex.emplace(p.name, static_cast<int>(_parameters.size()));
      _parameters.push_back(std::move(p));
    }
  }

  void DeclareState(const Node& n) {
    AnimatorState s;
    s.name = n.Require("name").String();
    s.hash = AnimatorHash(s.name);
    // Same rule as for parameters: state look-up goes by hash, so hashes must be unique.
    if (!_stateHashes.insert(s.hash).second) n.At("name").Fail("state '" + s.name + "' is declared twice");
    _stateIndex.emplace(s.name, static_cast<int>(_states.size()));
    _states.push_back(std::move(s));
  }

  void ParseState(const Node& n, AnimatorState& s) {
    s.duration = n.NumberOr("duration", 1.0f);
    // Written as a negated test so that NaN would fail too. At("duration") is there whenever this
    // fires, because the fallback of 1 passes.
    if (!(s.duration > 0.0f)) n.At("duration").Fail("a clip lasts more than 0 seconds");
    s.loop = n.BoolOr("loop", false);
    s.speed = n.NumberOr("speed", 1.0f);
    if (n.Has("speedParameter")) {
      const Node p = n.At("speedParameter");
      s.speedParameter = ParameterIndex(p);
      if (_parameters[static_cast<size_t>(s.speedParameter)].type != AnimatorParameterType::Float)
        p.Fail("the speed parameter must be a float");
    }
    if (n.Has("events")) {
      const Node list = n.At("events");
      for (size_t i = 0; i < list.Array().size(); ++i) {
        const Node e = list.At(i);
        AnimationClipEvent ev;
        ev.time = e.Require("time").Number();
        // Both ends are allowed: in a clip of 0.5 s an event may sit at 0 or at 0.5.
        if (ev.time < 0.0f || ev.time > s.duration) e.At("time").Fail("an event lies within the clip (0.." + std::to_string(s.duration) + " s)");
        ev.function = e.Require("function").String();
        ev.hash = AnimatorHash(ev.function);
        s.events.push_back(std::move(ev));
      }
      // Stable, so events at the same time keep their file order: A at 0.5, B at 0.2 and C at 0.5
      // become B, A, C.
      std::stable_sort(s.events.begin(), s.events.end(),
                       [](const AnimationClipEvent& a, const AnimationClipEvent& b) { return a.time < b.time; });
    }
    if (n.Has("onEnter")) {
      const Node list = n.At("onEnter");
      for (size_t i = 0; i < list.Array().size(); ++i) {
        const Node w = list.At(i);
        AnimatorParameterWrite write;
        write.parameter = ParameterIndex(w.Require("parameter"));
        // The target parameter decides how the value is read, so a write to a trigger takes true
        // or false and one to an int takes an integer.
        write.value = ParseValue(w.Require("value"), _parameters[static_cast<size_t>(write.parameter)].type);
        s.onEnter.push_back(write);
      }
    }
    if (n.Has("pose")) ParsePose(n.At("pose"), s);
  }

  void ParsePose(const Node& pose, AnimatorState& s) {
    if (!pose.value.is_object()) pose.Fail("expected an object of channel curves");
    for (auto it = pose.value.begin(); it != pose.value.end(); ++it) {
      const Node curveNode = pose.At(it.key());
      AnimatorPoseCurve curve;
      curve.channel = -1;
      // Channels must be declared up front; a misspelt one stops the load instead of adding a
      // channel that nothing else knows.
      if (auto found = _channelIndex.find(it.key()); found != _channelIndex.end()) curve.channel = found->second;
      if (curve.channel < 0) curveNode.Fail("unknown pose channel '" + it.key() + "' (list it under \"channels\")");
      for (size_t k = 0; k < curveNode.Array().size(); ++k) {
        const Node key = curveNode.At(k);
        if (!key.value.is_array() || key.value.size() != 2) key.Fail("expected [normalized time, value]");
        const float t = key.At(size_t{0}).Number();
        // Equal times pass and earlier ones fail: keys at 0, 0.5, 0.5, 1 are accepted, while 0,
        // 0.5, 0.4 is refused at the third key.
        if (!curve.times.empty() && t < curve.times.back()) key.Fail("keyframes go in time order");
        curve.times.push_back(t);
        curve.values.push_back(key.At(size_t{1}).Number());
      }
      if (curve.times.empty()) curveNode.Fail("a curve needs at least one keyframe");
      s.curves.push_back(std::move(curve));
    }
  }

  // Resolves the names to indices. "any" as `from` becomes -1, which the controller's constructor
  // uses to file the transition under any state; a target has to be a real state.
  AnimatorTransition ParseTransition(const Node& n) {
    AnimatorTransition t;
    t.from = StateIndex(n.Require("from"), true);
    t.to = StateIndex(n.Require("to"), false);
    if (n.Has("exitTime")) {
      // The presence of the key sets the flag, not its value, so an exit time of 0 still counts as
      // having one.
      t.hasExitTime = true;
      t.exitTime = n.At("exitTime").Number();
      if (t.exitTime < 0.0f) n.At("exitTime").Fail("the exit time is not negative");
    }
    // A negative cross-fade is raised to 0, an immediate change, whereas a negative exit time
    // above is an error.
    t.duration = std::max(0.0f, n.NumberOr("duration", 0.0f));
    t.canTransitionToSelf = n.BoolOr("canTransitionToSelf", false);
    if (n.Has("conditions")) {
      const Node list = n.At("conditions");
      for (size_t i = 0; i < list.Array().size(); ++i) {
        const Node c = list.At(i);
        AnimatorCondition cond;
        cond.parameter = ParameterIndex(c.Require("parameter"));
        const AnimatorParameterType type = _parameters[static_cast<size_t>(cond.parameter)].type;
        const bool flagType = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        cond.mode = c.Has("mode") ? ParseMode(c.At("mode")) : AnimatorConditionMode::If;
        const bool flagMode = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
        // The kind of parameter and the kind of mode must agree. As the mode defaults to If, a
        // float condition that leaves it out fails here, while a bool one may omit it.
        if (flagType != flagMode)
          c.Fail(flagType ? "bool and trigger parameters take the modes if or ifNot"
                          : "float and int parameters take greater, less, equals or notEqual");
        // Number modes have no default threshold; for flags a threshold in the file is not read.
        if (!flagMode) cond.threshold = c.Require("threshold").Number();
        t.conditions.push_back(cond);
      }
    }
    // With neither, nothing would say when the transition may be taken.
    if (!t.hasExitTime && t.conditions.empty()) n.Fail("a transition needs conditions or an exit time");
    return t;
  }

  int ParameterIndex(const Node& n) const {
    const std::string name = n.String();
    if (auto it = _parameterIndex.find(name); it != _parameterIndex.end()) return it->second;
    n.Fail("unknown parameter '" + name + "'");
  }

  int StateIndex(const Node& n, bool allowAny) const {
    const std::string name = n.String();
    // Tested before the look-up, so in `from` the word means any state even if a state has that
    // name. Elsewhere it is looked up like other names.
    if (allowAny && name == "any") return -1;
    if (auto it = _stateIndex.find(name); it != _stateIndex.end()) return it->second;
    n.Fail("unknown state '" + name + "'");
  }

  // Refers to the caller's string, which must live as long as the Parser.
  const std::string& _file;
  std::vector<AnimatorParameter> _parameters;
  std::vector<std::string> _channels;
  std::vector<AnimatorState> _states;
  // Look-ups by name and hash, so that a controller of n states loads in O(n).
  std::unordered_map<std::string, int> _parameterIndex, _stateIndex, _channelIndex;
  std::unordered_set<decltype(AnimatorParameter::hash)> _parameterHashes;
  std::unordered_set<decltype(AnimatorState::hash)> _stateHashes;
};

}  // namespace

AnimatorControllerPtr ParseAnimatorController(const nlohmann::json& root, const std::string& file) {
  return Parser(file).Parse(root);
}

// "Glove01" becomes "animation/Glove01.json", and a name already ending in ".json" is taken as a
// path unchanged. The test for more than 5 characters means a bare ".json" counts as a name.
std::string AnimatorControllerLibrary::PathOf(std::string_view name) {
  if (name.size() > 5 && name.substr(name.size() - 5) == ".json") return std::string(name);
  return "animation/" + std::string(name) + ".json";
}

AnimatorControllerPtr AnimatorControllerLibrary::Load(std::string_view name) {
  // Controllers come from content/animation only.
  if (name.empty() || name.find('\0') != std::string_view::npos || name.front() == '/' ||
      name.find("..") != std::string_view::npos)
    throw ContentError(std::string(name.substr(0, name.find('\0'))), "", "not a controller name inside content/animation");
  const std::string path = PathOf(name);
  // Keyed by the full path, so "Glove01" and "animation/Glove01.json" share one controller.
  if (auto it = _loaded.find(path); it != _loaded.end()) return it->second;
  AnimatorControllerPtr controller = ParseAnimatorController(_assets.LoadJson(path), path);
  // Reached after a successful parse; a load that throws leaves no entry, and the next call tries
  // again.
  _loaded.emplace(path, controller);
  return controller;
}

}  // namespace engine
