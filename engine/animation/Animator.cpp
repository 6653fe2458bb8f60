// Animator: parameters, event handlers, the list of enabled animators. The state
// machine itself is in AnimatorPlayback.cpp.
#include "engine/animation/Animator.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Shared by all animators. Each one's _listIndex mirrors its position here, so whatever reorders
// the list must update the indices too.
std::vector<Animator*>& EnabledList() {
  static std::vector<Animator*> list;
  return list;
}

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// The state name getters return a reference, so the "no state" answer needs a string that outlives
// the call.
const std::string kNoState;

}  // namespace

Animator::Animator() = default;

// An animator destroyed while still listed takes itself out, or the list would keep a dangling
// pointer.
Animator::~Animator() {
  if (_listIndex >= 0) OnDisable();
}

const std::vector<Animator*>& Animator::EnabledAnimators() { return EnabledList(); }

void Animator::OnEnable() {
  auto& list = EnabledList();
  _listIndex = static_cast<int>(list.size());
  list.push_back(this);
  // Like a fresh start: play begins again in the default state; parameters stay.
  Restart();
}

// Removes in constant time by moving the last entry into the gap. With three animators, removing
// index 0 puts the one from index 2 there and sets its _listIndex to 0. If this animator is itself
// the last, it is written over itself, and the final -1 still marks it as unlisted.
void Animator::OnDisable() {
  auto& list = EnabledList();
  if (_listIndex < 0) return;
  Animator* last = list.back();
  list[static_cast<size_t>(_listIndex)] = last;
  last->_listIndex = _listIndex;
  list.pop_back();
  _listIndex = -1;
}

// Builds the new value list from the old controller and old values, so both must stay untouched
// until the loop is done. A parameter that was an int and is now a float takes the new default,
// because the types must match exactly here. A null controller leaves no values and no pose
// channels.
void Animator::SetController(AnimatorControllerPtr controller) {
  std::vector<AnimatorValue>& values = _nextValues;
  values.clear();
  if (controller) {
    const auto& params = controller->Parameters();
    // Room for a controller somewhat larger than this one, taken the first time.
    constexpr size_t kValueRoom = 32;
    values.reserve(std::max(params.size(), kValueRoom));
    for (const AnimatorParameter& p : params) {
      AnimatorValue v = p.defaultValue;
      if (_controller) {
        // Indices differ between controllers, so the old value is found by hash and not by
        // position.
        const int old = _controller->FindParameter(p.hash);
        if (old >= 0 && _controller->Parameters()[static_cast<size_t>(old)].type == p.type)
          v = _values[static_cast<size_t>(old)];
      }
      values.push_back(v);
    }
  }
  _controller = std::move(controller);
  _values.swap(values);
  // After the swap _nextValues holds the previous buffer. Growing it to the same capacity now lets
  // the next change of similar size run without allocating.
  _nextValues.reserve(_values.capacity());
  // The pose holds a plain pointer to what _controller owns, so it has to be renewed whenever
  // _controller changes.
  _pose._controller = _controller.get();
  _pose._values.assign(_controller ? _controller->Channels().size() : 0, 0.0f);
  Restart();
}

// The gate for all typed getters and setters: it turns a hash into an index into _values, or logs
// and returns -1, on which setters do nothing and getters give false or zero.
int Animator::ParameterIndex(uint32_t id, AnimatorParameterType type, std::string_view name) const {
  const int i = _controller ? _controller->FindParameter(id) : -1;
  if (i < 0) {
    WarnOnce(id, name, "does not exist");
    return -1;
  }
  const AnimatorParameterType actual = _controller->Parameters()[static_cast<size_t>(i)].type;
  // Bool and Trigger both live in `flag`, so either kind of access works on either type; SetBool
  // on a trigger is accepted, while SetFloat on an int is refused.
  const bool flags = (actual == AnimatorParameterType::Bool || actual == AnimatorParameterType::Trigger) &&
                     (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger);
  if (actual != type && !flags) {
    WarnOnce(id, name, TypeName(actual));
    return -1;
  }
  return i;
}

// Const because the getters warn as well, which is why _warned is mutable. An id is recorded once
// whatever the problem, and the list also holds the event hashes that Dispatch has reported.
// Callers that pass just an id get a label such as "#123".
void Animator::WarnOnce(uint32_t id, std::string_view name, const char* what) const {
  if (std::find(_warned.begin(), _warned.end(), id) != _warned.end()) return;
  _warned.push_back(id);
  const std::string label = name.empty() ? "#" + std::to_string(id) : std::string(name);
  const std::string controller = _controller ? _controller->Name() : "no controller";
  if (std::string_view(what) == "does not exist")
    Log::Warning("Animator parameter '" + label + "' does not exist in " + controller, this);
  else
    Log::Warning("Animator parameter '" + label + "' is a " + what + " in " + controller, this);
}

void Animator::SetBool(uint32_t id, bool value, std::string_view name) {
  if (int i = ParameterIndex(id, AnimatorParameterType::Bool, name); i >= 0) _values[static_cast<size_t>(i)].flag = value;
}
bool Animator::GetBool(uint32_t id) const {
  const int i = ParameterIndex(id, AnimatorParameterType::Bool, {});
  return i >= 0 && _values[static_cast<size_t>(i)].flag;
}
void Animator::SetFloat(uint32_t id, float value, std::string_view name) {
  if (int i = ParameterIndex(id, AnimatorParameterType::Float, name); i >= 0) _values[static_cast<size_t>(i)].number = value;
}
float Animator::GetFloat(uint32_t id) const {
  const int i = ParameterIndex(id, AnimatorParameterType::Float, {});
  return i >= 0 ? _values[static_cast<size_t>(i)].number : 0.0f;
}
void Animator::SetInteger(uint32_t id, int value, std::string_view name) {
  if (int i = ParameterIndex(id, AnimatorParameterType::Int, name); i >= 0) _values[static_cast<size_t>(i)].integer = value;
}
int Animator::GetInteger(uint32_t id) const {
  const int i = ParameterIndex(id, AnimatorParameterType::Int, {});
  return i >= 0 ? _values[static_cast<size_t>(i)].integer : 0;
}
void Animator::SetTrigger(uint32_t id, std::string_view name) {
  if (int i = ParameterIndex(id, AnimatorParameterType::Trigger, name); i >= 0) _values[static_cast<size_t>(i)].flag = true;
}
void Animator::ResetTrigger(uint32_t id, std::string_view name) {
  if (int i = ParameterIndex(id, AnimatorParameterType::Trigger, name); i >= 0) _values[static_cast<size_t>(i)].flag = false;
}
bool Animator::HasParameter(std::string_view name) const {
  return _controller && _controller->FindParameter(StringToHash(name)) >= 0;
}

// Keeps the owner's id and not its pointer, so that Dispatch can ask whether the owner is alive
// after it has been destroyed. Id 0 stands for no owner, and such a handler stays until it is
// removed.
void Animator::AddEventHandler(std::string_view function, EventHandler handler, const Object* owner) {
  _handlers.push_back(Handler{StringToHash(function), std::string(function), std::move(handler),
                              owner ? owner->GetInstanceID() : 0});
}

bool Animator::RemoveEventHandler(std::string_view function, const EventHandler& handler) {
  const uint32_t hash = StringToHash(function);
  // Searches from the back, so of several equal registrations the latest goes and the earlier ones
  // stay. With no handlers the loop test fails at once.
  for (size_t i = _handlers.size(); i-- > 0;)
    if (_handlers[i].hash == hash && _handlers[i].handler == handler) {
      _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

void Animator::RemoveEventHandlers(const Object* owner) {
  if (!owner) return;
  const int32_t id = owner->GetInstanceID();
  std::erase_if(_handlers, [id](const Handler& h) { return h.ownerId == id; });
}

void Animator::Dispatch(const AnimationClipEvent& event) {
  bool received = false;
  // By index: a handler may add handlers while it runs.
  for (size_t i = 0; i < _handlers.size(); ++i) {
    if (_handlers[i].hash != event.hash) continue;
    // A handler whose owner is gone is passed over before `received` is set, so it does not hide
    // the warning below.
    if (_handlers[i].ownerId != 0 && !Object::IsAlive(_handlers[i].ownerId)) continue;
    received = true;
    // The copy also stays valid if the handler registers more handlers and the vector reallocates
    // during the call.
    const EventHandler handler = _handlers[i].handler;  // the call may remove it
    // An exception is logged here so that the remaining handlers and the rest of the frame still
    // run.
    try {
      handler();
    } catch (...) {
      Log::CurrentException(this);
    }
  }
  if (!received && std::find(_warned.begin(), _warned.end(), event.hash) == _warned.end()) {
    _warned.push_back(event.hash);
    Log::Warning("Animation event '" + event.function + "' has no receiver on " + Name(), this);
  }
}

const std::string& Animator::CurrentStateName() const {
  return _controller && _current.state >= 0 ? _controller->States()[static_cast<size_t>(_current.state)].name : kNoState;
}

// The previous slot counts just while a cross-fade runs; outside one the result is the empty name.
const std::string& Animator::PreviousStateName() const {
  return _controller && IsInTransition() && _previous.state >= 0
             ? _controller->States()[static_cast<size_t>(_previous.state)].name
             : kNoState;
}

bool Animator::IsInState(std::string_view name) const { return CurrentStateName() == name; }

}  // namespace engine
