/*
 * Builds a test world, registers the component types it needs and instantiates the fighter visual
 * in it, all in the constructor. Tests then step the world and read the result through the stored
 * pointers, which stay null until the constructor body fills them.
 */
#pragma once
// The shipped fighter visual with a glove's controller, posed by its driver every
// frame once the world steps.
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "game/character/ability/AppearanceAttackComponents.h"
#include "game/character/ability/FighterPoseDriver.h"
#include "tests/support/TestWorld.h"

namespace character_tests {

struct PosedRig {
  testing_support::TestWorld world;
  // Built from the engine and assets of world, so it must stay declared after world: members are
  // initialised in declaration order and destroyed in reverse.
  engine::AnimationSystem animation{world.GetEngine(), world.Assets()};
  engine::GameObject* visual = nullptr;
  engine::Animator* animator = nullptr;
  Kelvash::Character::FighterPoseDriver* driver = nullptr;

  PosedRig() {
    // All three registrations come before the prefab is instantiated, so the registry already
    // knows these component types when the visual is built.
    engine::RegisterRenderComponents(world.Registry());
    animation.RegisterComponents(world.Registry());
    Kelvash::Character::RegisterAppearanceAttackComponents(world.Registry());
    visual = &engine::Instantiate(*world.Assets().LoadPrefab("fighter/Visual"));
    animator = visual->GetComponent<engine::Animator>();
    // The animator is dereferenced without a check, so the prefab has to carry one.
    animator->SetController(animation.Controllers().Load("Glove01"));
    driver = visual->GetComponent<Kelvash::Character::FighterPoseDriver>();
  }
};

}  // namespace character_tests
