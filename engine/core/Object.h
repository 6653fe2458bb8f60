#pragma once
// Base of everything that lives in the engine's object world: game objects and
// their components. Each has a 32-bit instance id, unique for the run, and is
// listed in the live-object table from construction to destruction, so that a
// weak reference (Ref<T>) can tell whether its target still exists.
#include <cstdint>
#include <string>

namespace engine {

class Object {
 public:
  explicit Object(std::string name = {});
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int32_t GetInstanceID() const { return _instanceId; }
  virtual const std::string& Name() const { return _name; }
  virtual void SetName(std::string name) { _name = std::move(name); }

  /// True while the object with this id is alive (not yet deleted).
  static bool IsAlive(int32_t instanceId);
  static Object* FindById(int32_t instanceId);
  static size_t LiveCount();

 protected:
  std::string _name;

 private:
  int32_t _instanceId;
};

}  // namespace engine
