/*
 * Gives the attack tests a fighter whose parts they can reach directly. MakeAttackFighter reads a
 * FighterRecipe, wires up the objects in the test world and returns an AttackFighter, a record of
 * plain pointers to them. Striker and Detector lead from a weapon id and step index to that step's
 * collider and detector. The input's special-look event is bound to the record itself, so the
 * record must stay alive for as long as that event can be raised.
 */
#pragma once
// Fighters for the attack tests, built in code: a unit with a body, a capsule (its
// main collider), an animator with the fighter's parameters, input, health, hit
// reaction, movement, dash and an attack ability carrying the weapons asked for.
// Each weapon step has one striking collider (a disabled trigger with a
// CollisionDetector) and each weapon its own controller, so swaps can be seen.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/CharacterUnit.h"
#include "game/character/PhysicsCharacter.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/BaseInput.h"
#include "game/character/ability/CharacterAnimatorAbility.h"
#include "game/character/ability/CollisionDetector.h"
#include "game/character/ability/DashAbility.h"
#include "game/character/ability/GetCollisionHitAbility.h"
#include "game/character/ability/HealthAbility.h"
#include "game/character/ability/MovementAbility.h"
#include "game/character/ability/Weapon.h"
#include "tests/support/TestWorld.h"

namespace attack_tests {

namespace ka = Kelvash::Character::Ability;
using Kelvash::Character::CharacterUnit;

// Its only state is a looping Idle with no transitions, so a bool set by an ability stays set
// until code clears it. The default of 1 for hitAnimSpeed is what tests see when no hit-stop has
// written to it.
inline engine::AnimatorControllerPtr ParametersController(const std::string& name) {
  return engine::ParseAnimatorController(nlohmann::json::parse(R"({
        "parameters": [ {"name": "speed", "type": "float"}, {"name": "Attack", "type": "bool"},
                        {"name": "hit", "type": "bool"}, {"name": "hitAnimSpeed", "type": "float", "default": 1} ],
        "states": [ {"name": "Idle", "duration": 1, "loop": true} ] })"),
                                         name);
}

// The id becomes both the weapon's ID and the name of its child object; steps is the length of its
// combo.
struct WeaponRecipe {
  std::string id;
  int steps = 3;
};

// The pointers do not own what they point to. health and hit stay null when the recipe leaves
// those abilities out.
struct AttackFighter {
  engine::GameObject* root = nullptr;
  CharacterUnit* unit = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  engine::Animator* animator = nullptr;
  ka::CharacterAnimatorAbility* animatorAbility = nullptr;
  ka::BaseInput* input = nullptr;
  ka::HealthAbility* health = nullptr;
  GetCollisionHitAbility* hit = nullptr;
  ka::MovementAbility* movement = nullptr;
  DashAbility* dash = nullptr;
  ka::AttackAbility* attack = nullptr;
  std::vector<Weapon*> weapons;
  std::vector<bool> specialLooks;  // every ChangeAttackBtnToSpecial, in order

  void OnSpecial(bool special) { specialLooks.push_back(special); }
  // Returns the first weapon with this ID, or null when the fighter carries none.
  Weapon* WeaponById(const std::string& id) const {
    for (Weapon* w : weapons)
      if (w->ID == id) return w;
    return nullptr;
  }
  // The id must be one the fighter carries and step must be below that weapon's step count. Index
  // 0 is enough, as each step is built with a single collider.
  engine::Collider* Striker(const std::string& weaponId, int step) const {
    return WeaponById(weaponId)->ComboAttacks[static_cast<size_t>(step)].AttackColliders[0];
  }
  // Works because the detector is added to the same object as the collider.
  CollisionDetector* Detector(const std::string& weaponId, int step) const {
    return Striker(weaponId, step)->GetGameObject().GetComponent<CollisionDetector>();
  }
  float HitAnimSpeed() const { return animator->GetFloat("hitAnimSpeed"); }
};

struct FighterRecipe {
  // A list given in a recipe replaces this default, while push_back on a default recipe adds a
  // second weapon beside Glove01.
  std::vector<WeaponRecipe> weapons{{"Glove01", 3}};
  bool health = true;
  bool hitReaction = true;
  float pause = 0.15f;  // hit-stop of every step
};

/// Builds the fighter switched off, then on, and steps one frame. Step i of every
/// weapon deals 10 × (i + 1), moves the attacker (0, 0, 2) and pushes (0, 5, 6).
inline std::unique_ptr<AttackFighter> MakeAttackFighter(testing_support::TestWorld& world, const std::string& name,
                                                        FighterRecipe recipe = {}) {
  // Allocated on the heap so its address stays the same when the pointer is returned; the event
  // binding below keeps that address.
  auto f = std::make_unique<AttackFighter>();
  f->root = &world.Spawn(name);
  // Kept inactive while components are added, so they come up together only after the references
  // between them are set.
  f->root->SetActive(false);
  f->unit = &f->root->AddComponent<CharacterUnit>();
  f->body = &f->root->AddComponent<engine::Rigidbody>();
  // Without gravity, the velocities that tests read contain only what they or the abilities wrote.
  f->body->SetUseGravity(false);
  f->capsule = &f->root->AddComponent<engine::CapsuleCollider>();
  auto& physics = f->root->AddComponent<Kelvash::Character::PhysicsCharacter>();
  physics.SetRigidbody(f->body);
  physics.SetCapsuleCollider(f->capsule);
  f->unit->SetPhysicsCharacter(&physics);
  f->animator = &f->root->AddComponent<engine::Animator>();
  f->animator->SetController(ParametersController("Base"));
  f->animatorAbility = &f->root->AddComponent<ka::CharacterAnimatorAbility>();
  f->animatorAbility->SetAnimatorComponent(f->animator);
  f->input = &f->root->AddComponent<ka::BaseInput>();
  f->input->AttackBtnSpecialChanged.Add<&AttackFighter::OnSpecial>(f.get());
  if (recipe.health) {
    f->health = &f->root->AddComponent<ka::HealthAbility>();
    f->health->SetStartHealth(100.0f);
  }
  if (recipe.hitReaction) f->hit = &f->root->AddComponent<GetCollisionHitAbility>();
  f->movement = &f->root->AddComponent<ka::MovementAbility>();
  f->dash = &f->root->AddComponent<DashAbility>();
  for (const WeaponRecipe& w : recipe.weapons) {
    // The weapon is a child of the root and its strikers are children of the weapon, so no striker
    // sits on the fighter's own body object.
    engine::GameObject& object = engine::GameObject::Create(w.id, f->root);
    auto& weapon = object.AddComponent<Weapon>();
    weapon.ID = w.id;
    weapon.Animator = ParametersController(w.id);
    for (int i = 0; i < w.steps; ++i) {
      engine::GameObject& strike = engine::GameObject::Create("Strike" + std::to_string(i), &object);
      auto& collider = strike.AddComponent<engine::SphereCollider>();
      collider.SetIsTrigger(true);
      // Starts closed; StartAttack is what opens the collider of the current step.
      collider.SetEnabled(false);
      strike.AddComponent<CollisionDetector>();
      Weapon::ComboAttackParameters step;
      step.Damage = 10.0f * static_cast<float>(i + 1);
      step.Move = {0.0f, 0.0f, 2.0f};
      step.PushForce = {0.0f, 5.0f, 6.0f};
      // One pause is shared by all steps of all weapons; zero turns the hit-stop off and makes the
      // push immediate.
      step.animPauseTime = recipe.pause;
      step.AttackColliders = {&collider};
      weapon.ComboAttacks.push_back(step);
    }
    f->weapons.push_back(&weapon);
  }
  // Added last, when the weapons and the other abilities already exist, and given its weapons
  // before the root is switched on.
  f->attack = &f->root->AddComponent<ka::AttackAbility>();
  f->attack->SetWeapons(f->weapons);
  f->root->SetActive(true);
  // Lets one frame pass so that tests start from a fighter that is already running.
  world.Step();
  return f;
}

}  // namespace attack_tests
