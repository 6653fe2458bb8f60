#pragma once
// A kill zone placed below and around the arena: any fighter whose body enters it
// dies. Its damage is sourceless, and health refuses sourceless damage for 0.3 s
// after the last one, so a single delivery on entry could miss a fighter that a
// hazard had just grazed: the zone keeps delivering every frame while the body
// is inside, until the fighter is dead or has left.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ICollisionListener.h"

namespace engine {
class Collider;
}

namespace Kelvash::Character {

class CharacterUnit;

class DropCharacterTrigger : public engine::Component, public engine::ICollisionListener {
 public:
  static constexpr float kDamage = 100000.0f;

  DropCharacterTrigger();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  /// Bodies inside the zone whose fighters still live (for tests and tools).
  size_t InsideCount() const { return _inside.size(); }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Inside {
    engine::Ref<engine::Collider> collider;
    engine::Ref<CharacterUnit> unit;
  };
  /// True once the fighter is dead (or cannot be hurt by anything: no health).
  static bool Deliver(CharacterUnit& unit);

  // Reserved once; entries leave by swap-back.
  std::vector<Inside> _inside;
};

}  // namespace Kelvash::Character
