#pragma once
// A burst of small pieces flying out from the object (hits, dust, sparks). Play
// spawns the burst; the pieces fly under gravity, shrink and vanish. Play and Stop
// reach the particle systems of child objects too, unless told otherwise.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
};

class ParticleSystem final : public Component {
 public:
  ParticleSystem();

  /// Pieces per burst (the capacity is reserved when the value is set).
  int BurstCount() const { return _burstCount; }
  void SetBurstCount(int count);
  /// Seconds a piece lives.
  float Lifetime() const { return _lifetime; }
  void SetLifetime(float v) { _lifetime = v; }
  /// Initial speed, units per second; each piece gets 60..100 % of it.
  float Speed() const { return _speed; }
  void SetSpeed(float v) { _speed = v; }
  /// Edge length of a piece at birth, units.
  float Size() const { return _size; }
  void SetSize(float v) { _size = v; }
  Vec4 Color() const { return _color; }
  void SetColor(Vec4 c) { _color = c; }
  /// Downward acceleration, units per second squared.
  float Gravity() const { return _gravity; }
  void SetGravity(float v) { _gravity = v; }
  /// Pieces leave within this many degrees of the object's up axis (180: all round).
  float SpreadAngle() const { return _spread; }
  void SetSpreadAngle(float v) { _spread = v; }
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool v) { _playOnAwake = v; }
  PrimitiveType Shape() const { return _shape; }
  void SetShape(PrimitiveType s) { _shape = s; }

  void Play(bool withChildren = true);
  /// Stops and clears the pieces in flight.
  void Stop(bool withChildren = true);
  /// True while pieces are in flight.
  bool IsPlaying() const { return _alive > 0; }
  int AliveCount() const { return _alive; }
  const Particle* Particles() const { return _particles.data(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class RenderRegistry;
  void Emit();
  static std::vector<ParticleSystem*>& ChildrenScratch();

  int _burstCount = 24;
  float _lifetime = 0.8f;
  float _speed = 4.0f;
  float _size = 0.12f;
  Vec4 _color{1.0f, 0.85f, 0.3f, 1.0f};
  float _gravity = 9.0f;
  float _spread = 70.0f;
  bool _playOnAwake = false;
  PrimitiveType _shape = PrimitiveType::Box;
  std::vector<Particle> _particles;
  int _alive = 0;
  // Own generator: effects must not shift the shared sequence a seeded match replays.
  std::minstd_rand _random;
  int32_t _registrySlot = -1;
};

}  // namespace engine
