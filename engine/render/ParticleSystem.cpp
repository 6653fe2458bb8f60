#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

ParticleSystem::ParticleSystem() : _random(0x5eed1234u) {
  ReceiveEngineUpdates(EngineUpdates::Frame);
  _particles.resize(static_cast<size_t>(_burstCount));
}

void ParticleSystem::SetBurstCount(int count) {
  _burstCount = count < 0 ? 0 : count;
  if (_particles.size() < static_cast<size_t>(_burstCount)) _particles.resize(static_cast<size_t>(_burstCount));
}

void ParticleSystem::Awake() {
  _random.seed(static_cast<uint32_t>(GetInstanceID()) * 2654435761u + 1u);
}

void ParticleSystem::OnEnable() {
  RenderRegistry::Add(RenderRegistry::Lists().particles, this, _registrySlot);
  if (_playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::Lists().particles, _registrySlot);
  _alive = 0;
}

// One list for every burst with children (a crate breaking mid-fight, a hit effect):
// it keeps its room, so playing allocates nothing once it has grown. The children are
// played without their own children, so the list is never in use twice.
std::vector<ParticleSystem*>& ParticleSystem::ChildrenScratch() {
  static std::vector<ParticleSystem*> children;
  children.clear();
  return children;
}

void ParticleSystem::Play(bool withChildren) {
  if (IsActiveAndEnabled()) Emit();
  if (!withChildren) return;
  std::vector<ParticleSystem*>& children = ChildrenScratch();
  GetGameObject().GetComponentsInChildren<ParticleSystem>(children);
  for (ParticleSystem* p : children)
    if (p != this) p->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
  _alive = 0;
  if (!withChildren) return;
  std::vector<ParticleSystem*>& children = ChildrenScratch();
  GetGameObject().GetComponentsInChildren<ParticleSystem>(children, true);
  for (ParticleSystem* p : children) p->_alive = 0;
}

void ParticleSystem::Emit() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Transform& t = GetTransform();
  Vec3 origin = t.Position();
  Quat rotation = t.Rotation();
  float cosSpread = std::cos(glm::radians(glm::clamp(_spread, 0.0f, 180.0f)));
  // A new burst replaces the pieces still in flight.
  _alive = _burstCount;
  for (int i = 0; i < _alive; ++i) {
    // Uniform direction in the cone around local up.
    float y = 1.0f - unit(_random) * (1.0f - cosSpread);
    float r = std::sqrt(std::fmax(0.0f, 1.0f - y * y));
    float a = unit(_random) * 6.2831853f;
    Vec3 dir = rotation * Vec3(r * std::cos(a), y, r * std::sin(a));
    Particle& p = _particles[static_cast<size_t>(i)];
    p.position = origin;
    p.velocity = dir * (_speed * (0.6f + 0.4f * unit(_random)));
    p.age = 0.0f;
    p.lifetime = _lifetime * (0.7f + 0.3f * unit(_random));
    p.size = _size * (0.7f + 0.6f * unit(_random));
  }
}

void ParticleSystem::Update() {
  float dt = Time::DeltaTime();
  for (int i = 0; i < _alive;) {
    Particle& p = _particles[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = _particles[static_cast<size_t>(--_alive)];
      continue;
    }
    p.velocity.y -= _gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
}

}  // namespace engine
