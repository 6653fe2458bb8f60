#include "bench/support/LevelMatch.h"

#include <cmath>
#include <stdexcept>

#include "app/AppOptions.h"
#include "app/GameComposition.h"
#include "app/HeadlessMatch.h"
#include "app/Modules.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/HealthAbility.h"
#include "game/level/match/LevelController.h"

using namespace engine;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Ability::HealthAbility;

namespace bench {

namespace {
// Saves in memory and no time services, as headless matches run.
app::AppOptions MatchOptions(unsigned seed) {
  Random::InitState(seed);  // before anything draws from it
  app::AppOptions options;
  options.headless = true;
  options.ephemeralStore = true;
  // The time services answer at moments of the wall clock, and the shop's draw on
  // their answer would take from the match's random numbers at a different frame.
  options.offline = true;
  return options;
}
}  // namespace

LevelMatch::LevelMatch(const char* contentDir, const std::string& level, unsigned seed, int fighters, bool keepAlive)
    : _options(MatchOptions(seed)), _host(contentDir, _options), _keepAlive(keepAlive) {
  _game = std::make_unique<app::GameComposition>(*_host.engine, *_host.assets, _options, false);
  _host.engine->Scenes().LoadScene(level);
  Scene* scene = _host.engine->Scenes().GetActiveScene();
  _controller = scene ? app::FindLevelController(*scene) : nullptr;
  if (!_controller) throw std::runtime_error("scene '" + level + "' is not a level");
  AddStartPositions(fighters);
  _controller->MaxChar = fighters;
  app::AttachAutoplay(*scene);
}

LevelMatch::~LevelMatch() { _host.engine->Shutdown(); }

// A level made for fewer fighters gets more places, each a metre from one of its
// own, round it.
void LevelMatch::AddStartPositions(int fighters) {
  std::vector<Transform*>& places = _controller->StartPositions;
  const size_t own = places.size();
  for (size_t i = own; i < static_cast<size_t>(fighters) && own > 0; ++i) {
    const Transform& near = *places[i % own];
    const float a = 2.3999632f * static_cast<float>(i);  // the golden angle: no two alike
    GameObject& extra = GameObject::Create("BenchStart" + std::to_string(i));
    extra.GetTransform().SetPosition(near.Position() + Vec3(std::cos(a), 0.0f, std::sin(a)));
    places.push_back(&extra.GetTransform());
  }
}

bool LevelMatch::StartFight(int maxFrames) {
  for (int i = 0; i < maxFrames && !_controller->IsStarted(); ++i) Frame();
  if (!_controller->IsStarted()) return false;
  Frame();  // the hand-over's new abilities start
  Frame();
  if (!_keepAlive) return true;
  for (const Ref<CharacterUnit>& ref : _controller->Spawned()) {
    CharacterUnit* unit = ref.Get();
    _homes.push_back(unit ? unit->Position() + Vec3(0.0f, 0.1f, 0.0f) : Vec3(0.0f));
    if (auto* health = unit ? unit->GetAbility<HealthAbility>() : nullptr) health->SetStartHealth(1.0e9f);
  }
  _kept = true;
  return true;
}

void LevelMatch::Frame() {
  if (_kept) {
    const auto& spawned = _controller->Spawned();
    for (size_t i = 0; i < spawned.size() && i < _homes.size(); ++i) {
      CharacterUnit* unit = spawned[i].Get();
      if (!unit || unit->Position().y > -1.5f) continue;
      unit->GetTransform().SetPosition(_homes[i]);  // fell off: back at its start, at rest
      if (Rigidbody* body = unit->PhysicsCharacter()->Rigidbody()) body->SetVelocity(Vec3(0.0f));
    }
  }
  _host.engine->Step(kDt);
  ++_frames;
}

int LevelMatch::Fighters() const {
  int n = 0;
  for (const Ref<CharacterUnit>& ref : _controller->Spawned()) n += ref.Get() != nullptr;
  return n;
}

int LevelMatch::OnArena() const {
  int n = 0;
  for (const Ref<CharacterUnit>& ref : _controller->Spawned())
    if (CharacterUnit* unit = ref.Get()) n += unit->Position().y > -0.5f;
  return n;
}

bool LevelMatch::Finished() const { return _controller->IsFinish(); }

}  // namespace bench
