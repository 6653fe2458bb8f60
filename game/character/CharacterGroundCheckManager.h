#pragma once
// Probes the ground under every fighter of the level with one batched sphere cast
// per frame. It hears of the ground-probed abilities through the lifetime registry;
// abilities that share a transform (the two of one fighter) share one probe.
//
// Probe: from the capsule's world centre, radius × 0.6, straight down over
// height × 0.6, every layer but "Ignore Raycast". A trigger hit is not ground,
// though its hit record is still handed on. The batch runs through the physics
// world's closed-form sphere cast: Bullet's hits and colliders, with the exact
// touch as the hit's point and distance.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SpherecastCommand.h"
#include "framework/lifetime_management/ILifetimePerceiver.h"
#include "game/character/IGroundChecked.h"
#include "game/core/di/ContainerHooks.h"

namespace engine {
class CapsuleCollider;
class PhysicsWorld;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Kelvash::Character {

class CharacterGroundCheckManager final : public Kelvash::Core::IInitializable,
                                          public Kelvash::Core::IDisposable,
                                          public Kelvash::Core::ITickable,
                                          public Torvane::LifetimeManagement::ILifetimePerceiver<IGroundChecked> {
 public:
  static constexpr float kRadiusFactor = 0.6f;
  static constexpr float kDistanceFactor = 0.6f;
  static constexpr uint32_t kLayerMask = static_cast<uint32_t>(-5);

  /// The world to probe (the installer passes the level's); null: the world of the
  /// engine the fighters' scene runs in, found at each tick.
  explicit CharacterGroundCheckManager(engine::PhysicsWorld* world = nullptr) : _world(world) {}

  void Initialize() override;
  void Dispose() override;
  void Tick() override;

  void OnInitialized(IGroundChecked* obj) override;
  void OnDisposed(IGroundChecked* obj) override;

  /// Probed transforms (one probe each per frame).
  size_t CharacterCount() const { return _characters.size(); }
  /// Objects sharing the probe of `transform` (0 when it is not probed).
  size_t CountFor(const engine::Transform* transform) const;
  /// The commands of the last tick (tests read the probe's shape here).
  const std::vector<engine::SpherecastCommand>& LastCommands() const { return _commands; }
  /// Whether the probe leaves each fighter's own body out before the shape tests
  /// (default). Off only to measure or check what the filter changes: the
  /// answers are the same either way.
  void SetIgnoreOwnBody(bool ignore) { _ignoreOwnBody = ignore; }

 private:
  struct Entry {
    engine::Transform* transform;
    std::vector<IGroundChecked*> objects;  // in order of initialization
    engine::CapsuleCollider* capsule;      // the capsule `body` was looked up for
    engine::Ref<engine::Rigidbody> body;   // the fighter's own body, left out of its probe
  };
  static engine::Rigidbody* BodyOf(Entry& entry, engine::CapsuleCollider* capsule);

  // Entries stay in the order they were made, as a map walked in order would.
  std::vector<Entry> _characters;
  // Kept between frames so that a steady frame allocates nothing.
  std::vector<engine::SpherecastCommand> _commands;
  std::vector<engine::RaycastHit> _results;
  engine::PhysicsWorld* _world;
  bool _registered = false;
  bool _ignoreOwnBody = true;
};

}  // namespace Kelvash::Character
