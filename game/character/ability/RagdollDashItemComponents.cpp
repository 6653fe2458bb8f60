/*
 * Binds content names to component types and, where a type has settings, to a reader that copies
 * JSON fields into a component. Values go straight into public members or through setters, while
 * object references are requested here and filled in once the whole file is read. Lists of structs
 * are sized by ArraySize before their entries are read, and values that break a range rule are
 * reported through Fail.
 */
#include "game/character/ability/RagdollDashItemComponents.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collider.h"
#include "game/character/DropCharacterTrigger.h"
#include "game/character/GloveItem.h"
#include "game/character/ItemBob.h"
#include "game/character/ItemBuff.h"
#include "game/character/ability/DashAbility.h"
#include "game/character/ability/DropoutAbility.h"
#include "game/character/ability/PickUpAbility.h"
#include "game/character/ability/RagdollAbility.h"
#include "game/character/ability/RigStabilizationAbility.h"
#include "game/character/ability/SwitcherObjectAbility.h"

namespace Kelvash::Character {

namespace {

using engine::FieldReader;

// Arrays whose entries hold references are sized first: references are filled in
// place once the whole file is read.
size_t ArraySize(const FieldReader& f, const char* key) {
  // A missing key counts as an empty list, so the component ends up with no entries rather than an
  // error.
  if (!f.Has(key)) return 0;
  // operator[] of nlohmann::json does not report a missing key, so the Has test must come first.
  const nlohmann::json& v = f.Node()[key];
  if (!v.is_array()) f.Fail(key, "expected an array");
  return v.size();
}

// Fills one entry that already sits in the limbs list; the bone is the one field asked for with
// Require.
void ReadLimb(RagdollAbility::LimbDescription& limb, const FieldReader& f) {
  using Shape = RagdollAbility::LimbDescription::Shape;
  f.Require("bone", limb.bone);
  f.ReadEnum("shape", limb.shape, {{"box", Shape::Box}, {"sphere", Shape::Sphere}, {"capsule", Shape::Capsule}});
  f.Read("center", limb.center);
  f.Read("size", limb.size);
  f.Read("radius", limb.radius);
  f.Read("height", limb.height);
  f.Read("mass", limb.mass);
  // Tested after the read, so it judges whatever mass the limb ends up with: 0 and -1 are refused,
  // 0.01 passes.
  if (limb.mass <= 0.0f) f.Fail("mass", "must be above 0");
}

}  // namespace

void RegisterRagdollDashItemComponents(engine::ComponentRegistry& registry) {
  registry.Register<RagdollAbility>("RagdollAbility", [](RagdollAbility& r, const FieldReader& f) {
    f.ReadRefs("ragdollColliders", r.ragdollColliders);
    f.ReadRef("animator", r.animator);
    // Replaces earlier limbs with default ones. Three entries in content give three slots, filled
    // below at index 0, 1 and 2.
    r.limbs.assign(ArraySize(f, "limbs"), {});
    size_t index = 0;
    // The index has no bounds check of its own; it relies on ArraySize having counted the same
    // "limbs" array.
    f.ForEach("limbs", [&](const FieldReader& limb) { ReadLimb(r.limbs[index++], limb); });
    f.Read("stiffness", r.Stiffness);
    f.Read("damping", r.Damping);
    f.Read("rotationFollow", r.RotationFollow);
    f.Read("maxStretch", r.MaxStretch);
    f.Read("topple", r.Topple);
  });

  registry.Register<Ability::RigStabilizationAbility>(
      "RigStabilizationAbility", [](Ability::RigStabilizationAbility& a, const FieldReader& f) {
        // Starts from the component's current value and calls the setter only if the field was
        // read, so content without it keeps the 0.5 second default.
        float duration = a.KnockoutDuration();
        if (f.Read("KnockoutDuration", duration)) a.SetKnockoutDuration(duration);
      });

  registry.Register<Ability::DropoutAbility>("DropoutAbility", [](Ability::DropoutAbility& a, const FieldReader& f) {
    float force = a.Force(), torque = a.ForceTorque();
    if (f.Read("Force", force)) a.SetForce(force);
    if (f.Read("ForceTorque", torque)) a.SetForceTorque(torque);
  });

  registry.Register<Ability::SwitcherObjectAbility>(
      "SwitcherObjectAbility", [](Ability::SwitcherObjectAbility& s, const FieldReader& f) {
        // A group may name switches that come later in the file, since references are resolved at
        // the end. They must be in place before the switch's Initialize, which subscribes to the
        // group.
        f.ReadRefs("swithersGroup", s.swithersGroup);
        f.ReadRefs("onObjects", s.onObjects);
        f.ReadRefs("offObjects", s.offObjects);
      });

  registry.Register<DashAbility>("DashAbility", [](DashAbility& d, const FieldReader& f) {
    // The three settings are independent: content may give just one, and the setters of the others
    // are not called.
    float duration = d.DashKnockoutDuration(), speed = d.DashSpeed(), cooldown = d.Cooldown();
    if (f.Read("dashKnockoutDuration", duration)) d.SetDashKnockoutDuration(duration);
    if (f.Read("dashSpeed", speed)) d.SetDashSpeed(speed);
    if (f.Read("cooldown", cooldown)) d.SetCooldown(cooldown);
  });

  // These two are registered by name alone, with no reader, so no content fields are read for them
  // here.
  registry.Register<Ability::PickUpAbility>("PickUpAbility");
  registry.Register<DropCharacterTrigger>("DropCharacterTrigger");

  registry.Register<Items::ItemBuff>("ItemBuff", [](Items::ItemBuff& item, const FieldReader& f) {
    // An item without a "Buff" object keeps the buff its component was built with.
    if (!f.Has("Buff")) return;
    const FieldReader buff = f.Child("Buff");
    using Ability::TypeBuff;
    buff.ReadEnum("Type", item.Buff.Type, {{"Shield", TypeBuff::Shield}, {"Froze", TypeBuff::Froze}});
    buff.Read("TimeActive", item.Buff.TimeActive);
    // Zero is accepted; only a time below it, such as -1, is refused.
    if (item.Buff.TimeActive < 0.0f) buff.Fail("TimeActive", "must not be negative");
  });

  registry.Register<Items::GloveItem>("GloveItem", [](Items::GloveItem& g, const FieldReader& f) {
    // The list gets its final size before any reference is requested. Growing it entry by entry
    // could move earlier entries in memory, and references still waiting to be filled in would
    // then point at the old storage.
    g.Gloves.assign(ArraySize(f, "Gloves"), {});
    size_t index = 0;
    f.ForEach("Gloves", [&](const FieldReader& look) {
      Items::GloveItem::GloveItemInfo& info = g.Gloves[index++];
      look.Require("ID", info.ID);
      look.ReadRefs("GloveObjs", info.GloveObjs);
    });
    f.Read("TimeUpdate", g.TimeUpdate);
    f.Read("TimeDestroy", g.TimeDestroy);
    using Mode = Items::GloveItem::StartMode;
    // The accepted words are lower case here, unlike the capitalised buff types above.
    f.ReadEnum("onStart", g.OnStart, {{"none", Mode::None}, {"glove", Mode::Glove}, {"random", Mode::Random}});
  });

  registry.Register<Items::ItemBob>("ItemBob", [](Items::ItemBob& b, const FieldReader& f) {
    // These are public members, so they are read in place without the copy and setter used for the
    // dash settings.
    f.Read("degreesPerSecond", b.DegreesPerSecond);
    f.Read("amplitude", b.Amplitude);
    f.Read("period", b.Period);
  });
}

}  // namespace Kelvash::Character
