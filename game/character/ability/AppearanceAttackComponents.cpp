/*
 * Registers the component types behind a fighter's looks and attacks, with loaders that fill them
 * from content fields. A loader gets a component and a reader and copies named values or object
 * references across; the weapon loader goes further, loading an animator controller and building
 * the list of combo steps. Parsed controllers are shared between weapons through one cache that
 * the weapon loader keeps alive.
 */
#include "game/character/ability/AppearanceAttackComponents.h"

#include <map>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/AttackAbility.h"
#include "game/character/ability/BoneFollower.h"
#include "game/character/ability/CharacterAnimatorAbility.h"
#include "game/character/ability/CollisionDetector.h"
#include "game/character/ability/FighterPoseDriver.h"
#include "game/character/ability/SkinAbility.h"
#include "game/character/ability/Weapon.h"

namespace Kelvash::Character {

namespace {

// Weapon controllers by content database, each file parsed once per run.
class WeaponControllers {
 public:
  engine::AnimatorControllerPtr Load(engine::AssetDatabase& assets, const std::string& name) {
    // A database seen for the first time gets an empty slot here, filled on the next line; later
    // calls reuse its library.
    auto& libraries = _libraries[&assets];
    if (!libraries) libraries = std::make_unique<engine::AnimatorControllerLibrary>(assets);
    return libraries->Load(name);
  }

 private:
  std::map<const engine::AssetDatabase*, std::unique_ptr<engine::AnimatorControllerLibrary>> _libraries;
};

void ReadStep(Weapon::ComboAttackParameters& step, const engine::FieldReader& f) {
  f.Read("Damage", step.Damage);
  // Zero is allowed: a step may do no damage.
  if (step.Damage < 0.0f) f.Fail("Damage", "must not be negative");
  f.Read("Move", step.Move);
  f.Read("PushForce", step.PushForce);
  f.Read("animPauseTime", step.animPauseTime);
  f.Read("stunTime", step.stunTime);
  f.ReadRefs("AttackColliders", step.AttackColliders);
  f.ReadPrefabs("attackFxs", step.attackFxs);
  f.ReadRefs("attackFxPositions", step.attackFxPositions);
  f.Read("SetFxChild", step.SetFxChild);
}

}  // namespace

void RegisterAppearanceAttackComponents(engine::ComponentRegistry& registry) {
  using namespace Kelvash::Character::Ability;
  // Captured by value in the weapon loader, so the cache outlives this function and copies of the
  // loader share it.
  auto controllers = std::make_shared<WeaponControllers>();

  registry.Register<CharacterAnimatorAbility>(
      "CharacterAnimatorAbility",
      [](CharacterAnimatorAbility& a, const engine::FieldReader& f) { f.ReadRef("animator", a._animator); });

  registry.Register<SkinAbility>("SkinAbility", [](SkinAbility& s, const engine::FieldReader& f) {
    f.ReadRef("ParentObject", s.ParentObject);
    f.ReadRefs("IgnoreMeshs", s.IgnoreMeshs);
  });

  registry.Register<AttackAbility>("AttackAbility",
                                   [](AttackAbility& a, const engine::FieldReader& f) { f.ReadRefs("weapons", a._weapons); });

  registry.Register<Weapon>("Weapon", [controllers](Weapon& w, const engine::FieldReader& f) {
    f.Require("ID", w.ID);
    std::string controller;
    // A missing or empty name leaves the weapon's Animator as it was.
    if (f.Read("Animator", controller) && !controller.empty()) {
      try {
        w.Animator = controllers->Load(f.Context().Database(), controller);
      } catch (const engine::ContentError& e) {
        // Reported again against this field, so the message points to the weapon that named the
        // controller.
        f.Fail("Animator", e.what());
      }
    }
    const nlohmann::json* steps = f.Node().contains("ComboAttacks") ? &f.Node()["ComboAttacks"] : nullptr;
    // A missing key, a non-array and an empty array all fail here; the code below dereferences
    // steps and so relies on Fail not returning.
    if (!steps || !steps->is_array() || steps->empty()) f.Fail("ComboAttacks", "needs at least one combo step");
    // Sized first: the steps' collider references are filled in place after the load.
    w.ComboAttacks.assign(steps->size(), Weapon::ComboAttackParameters{});
    // Counts along with the reader: three entries give three steps, filled at 0, 1 and 2.
    size_t index = 0;
    f.ForEach("ComboAttacks", [&](const engine::FieldReader& step) { ReadStep(w.ComboAttacks[index++], step); });
  });

  registry.Register<CollisionDetector>("CollisionDetector");

  registry.Register<FighterPoseDriver>("FighterPoseDriver", [](FighterPoseDriver& d, const engine::FieldReader& f) {
    f.ReadRef("animator", d._animator);
  });

  registry.Register<BoneFollower>("BoneFollower", [](BoneFollower& b, const engine::FieldReader& f) {
    // The bone must be named; offset and rotation may be left out.
    f.Require("bone", b._bone);
    f.Read("offset", b._offset);
    f.Read("rotation", b._euler);
  });
}

}  // namespace Kelvash::Character
