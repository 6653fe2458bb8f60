/*
 * Keeps a fixed number of fighters circling and attacking in the sandbox scene as a steady load.
 * SetUpBrawl fills the scene up to the count and gives each fighter its own path and attack
 * timing; DriveBrawl turns these into input for one frame. SandboxBrawl builds the host and
 * services, loads the scene, and then alternates driving and stepping.
 */
#include "bench/support/SandboxBrawl.h"

#include <algorithm>
#include <cmath>

#include "app/AppOptions.h"
#include "app/Modules.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterComponents.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/HealthAbility.h"
#include "game/core/di/ProjectContext.h"
#include "game/core/di/SceneContext.h"

using namespace engine;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Ability::BaseInput;
using Kelvash::Character::Ability::HealthAbility;

namespace bench {

std::vector<Brawler> SetUpBrawl(Engine& engine, AssetDatabase& assets, int count) {
  // The sandbox brings a few fighters; the rest join on a ring.
  Scene& scene = *engine.Scenes().GetActiveScene();
  std::vector<GameObject*> roots;
  scene.GetRootGameObjects(roots);
  int present = 0;
  for (GameObject* g : roots) present += g->GetComponent<CharacterUnit>() != nullptr;
  PrefabPtr fighter = assets.LoadPrefab("fighter/Fighter");
  for (int i = present; i < count; ++i) {
    // The angle divides the circle by count and the radius cycles through 2, 3 and 4: with count
    // 8, fighter 2 stands at a quarter turn, 4 from the centre.
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    const float r = 2.0f + static_cast<float>(i % 3);
    Instantiate(*fighter, Vec3(r * std::cos(a), 0.0f, r * std::sin(a)), Rotation::Euler(0.0f, 0.0f, 0.0f));
  }
  // The new fighters get two frames before their abilities are looked up below.
  engine.StepFrames(2);

  std::vector<Brawler> brawlers;
  roots.clear();
  scene.GetRootGameObjects(roots);
  for (GameObject* g : roots) {
    CharacterUnit* unit = g->GetComponent<CharacterUnit>();
    if (!unit) continue;
    if (static_cast<int>(brawlers.size()) >= count) {  // fewer than the sandbox brings
      g->SetActive(false);
      continue;
    }
    if (auto* health = unit->GetAbility<HealthAbility>()) health->SetStartHealth(1.0e9f);  // nobody drops out
    const int k = static_cast<int>(brawlers.size());
    // Radii cycle from 1.5 to 4.5 and directions alternate. Phases step by 5 modulo 24, so the
    // first 24 fighters all attack on different frames.
    brawlers.push_back({unit, unit->GetAbility<BaseInput>(), 1.5f + static_cast<float>(k % 4), k % 2 ? 1.0f : -1.0f,
                        (k * 5) % 24});
  }
  return brawlers;
}

void DriveBrawl(std::vector<Brawler>& brawlers, int frame) {
  for (Brawler& b : brawlers) {
    const Vec3 p = b.unit->Position();
    if (p.y < -1.5f) {  // fell off: back onto the arena, at rest
      b.unit->GetTransform().SetPosition(Vec3(b.radius, 0.1f, 0.0f));
      if (Rigidbody* body = b.unit->PhysicsCharacter()->Rigidbody()) body->SetVelocity(Vec3(0.0f));
      continue;
    }
    const Vec3 flat(p.x, 0.0f, p.z);
    // The floor keeps the division below finite for a fighter at the very centre.
    const float r = std::max(Vec::Magnitude(flat), 0.01f);
    const Vec3 out = flat / r;
    const Vec3 tangent = Vec3(-out.z, 0.0f, out.x) * b.turn;
    // On its circle a fighter moves along the tangent; off it, the outward term steers back. With
    // radius 2.5 and r 3.5 the factor is -0.8, a pull inward.
    b.input->SetLeftDirection(Vec::Normalized(tangent + out * ((b.radius - r) * 0.8f)));
    // Press and release fall on successive frames, so frame must advance by one per call: phase 5
    // presses at frame 19 and releases at 20.
    const int t = (frame + b.phase) % 24;
    if (t == 0) b.input->AttackPress();
    if (t == 1) b.input->AttackRealease();
  }
}

int OnArena(const std::vector<Brawler>& brawlers) {
  int n = 0;
  for (const Brawler& b : brawlers) n += b.unit->Position().y > -0.5f;
  return n;
}

namespace {
app::AppOptions Headless() {
  app::AppOptions options;
  options.headless = true;
  return options;
}
}  // namespace

SandboxBrawl::SandboxBrawl(const char* contentDir, int fighters, bool groundProbe)
    : _host(contentDir, Headless()) {
  _project = std::make_unique<Kelvash::Core::ProjectContext>(*_host.engine);
  // The installer name is registered either way; without the ground probe it binds nothing.
  if (groundProbe)
    _project->Installers().Register("SandboxInstaller", &Kelvash::Character::BindCharacterLevelServices);
  else
    _project->Installers().Register("SandboxInstaller", [](Kelvash::Core::ServiceScope&) {});
  Kelvash::Core::RegisterSceneContext(_host.assets->Registry(), *_project);
  _project->Start();
  _host.engine->Scenes().LoadScene("Sandbox");
  _brawlers = SetUpBrawl(*_host.engine, *_host.assets, fighters);
}

SandboxBrawl::~SandboxBrawl() { _host.engine->Shutdown(); }

// Input is set before the step so that this same step can act on it.
void SandboxBrawl::Frame() {
  DriveBrawl(_brawlers, _frame);
  _host.engine->Step(kDt);
  ++_frame;
}

}  // namespace bench
