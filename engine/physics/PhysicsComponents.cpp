/*
 * Teaches a component registry to fill physics components from content JSON. Registration stores
 * one reader function per type name; each reader pulls its fields through a FieldReader, checks
 * some of them and passes them to the component's setters. The collider readers go through
 * ReadCommon before reading what is special to their shape, and a rigid body's freezes go through
 * ReadConstraints. A setter runs only when its field was read, so an absent field leaves the
 * component's present value in place.
 */
#include "engine/physics/PhysicsComponents.h"

#include <string>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HexPrismCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// The combined names stand beside the single axes, so content can write "FreezePosition" instead
// of listing three (2 | 4 | 8 = 14). The order here is also the order of the choices in the error
// text.
constexpr std::pair<std::string_view, RigidbodyConstraints> kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

// A value that is no string skips the search and ends in the same error as an unknown name. There
// is no return after Fail, so this relies on Fail never coming back.
RigidbodyConstraints ConstraintByName(const FieldReader& f, const nlohmann::json& v) {
  if (v.is_string())
    for (const auto& [name, value] : kConstraintNames)
      if (name == v.get_ref<const std::string&>()) return value;
  std::string choices;
  for (const auto& [name, value] : kConstraintNames) choices += (choices.empty() ? "" : ", ") + std::string(name);
  f.Fail("constraints", "expected one of " + choices + ", an array of them, or a number");
}

void ReadConstraints(Rigidbody& body, const FieldReader& f) {
  if (!f.Has("constraints")) return;
  const nlohmann::json& v = f.Node()["constraints"];
  uint32_t bits = 0;
  // Both tests are needed because a JSON library value may hold a non-negative integer as signed
  // or unsigned. A negative number or a fraction falls to the last branch, where ConstraintByName
  // refuses it.
  if (v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0)) {
    bits = v.get<uint32_t>();
    // FreezeAll is 126, so 112 passes as all three rotations, while 1 or 128 is refused.
    if (bits & ~static_cast<uint32_t>(RigidbodyConstraints::FreezeAll)) f.Fail("constraints", "has bits that name no axis");
  } else if (v.is_array()) {
    // ["FreezeRotationX", "FreezeRotationZ"] gives 16 | 64 = 80. Repeated names change nothing,
    // and an empty array gives 0, which lifts every freeze.
    for (const auto& item : v) bits |= static_cast<uint32_t>(ConstraintByName(f, item));
  } else {
    bits = static_cast<uint32_t>(ConstraintByName(f, v));
  }
  body.SetConstraints(static_cast<RigidbodyConstraints>(bits));
}

// Each local starts from the collider's own value and is written back only after a successful
// read, so the defaults stay in the collider classes and are not repeated here.
void ReadCommon(Collider& c, const FieldReader& f) {
  Vec3 center = c.Center();
  if (f.Read("center", center)) c.SetCenter(center);
  bool trigger = c.IsTrigger();
  if (f.Read("isTrigger", trigger)) c.SetIsTrigger(trigger);
  float friction = c.Friction();
  if (f.Read("friction", friction)) c.SetFriction(friction);
  float bounciness = c.Bounciness();
  if (f.Read("bounciness", bounciness)) c.SetBounciness(bounciness);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<Rigidbody>("Rigidbody", [](Rigidbody& b, const FieldReader& f) {
    // Shared by the reads below. Each setter is guarded by its own Read, so a value left from an
    // earlier field is not passed on.
    float value = 0.0f;
    bool flag = false;
    if (f.Read("mass", value)) {
      // Written as a negated comparison so that NaN fails as well as zero and negatives.
      if (!(value > 0.0f)) f.Fail("mass", "must be above 0");
      b.SetMass(value);
    }
    if (f.Read("isKinematic", flag)) b.SetIsKinematic(flag);
    if (f.Read("useGravity", flag)) b.SetUseGravity(flag);
    if (f.Read("drag", value)) b.SetDrag(value);
    if (f.Read("angularDrag", value)) b.SetAngularDrag(value);
    if (f.Read("maxAngularVelocity", value)) b.SetMaxAngularVelocity(value);
    ReadConstraints(b, f);
  });
  registry.Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const FieldReader& f) {
    ReadCommon(c, f);
    Vec3 size = c.Size();
    if (f.Read("size", size)) c.SetSize(size);
  });
  registry.Register<SphereCollider>("SphereCollider", [](SphereCollider& c, const FieldReader& f) {
    ReadCommon(c, f);
    float radius = c.Radius();
    if (f.Read("radius", radius)) c.SetRadius(radius);
  });
  registry.Register<CapsuleCollider>("CapsuleCollider", [](CapsuleCollider& c, const FieldReader& f) {
    ReadCommon(c, f);
    float value = 0.0f;
    if (f.Read("radius", value)) c.SetRadius(value);
    if (f.Read("height", value)) c.SetHeight(value);
    int direction = c.Direction();
    if (f.Read("direction", direction)) {
      if (direction < 0 || direction > 2) f.Fail("direction", "must be 0 (x), 1 (y) or 2 (z)");
      c.SetDirection(direction);
    }
  });
  registry.Register<HexPrismCollider>("HexPrismCollider", [](HexPrismCollider& c, const FieldReader& f) { ReadCommon(c, f); });
  registry.Register<MeshCollider>("MeshCollider", [](MeshCollider& c, const FieldReader& f) {
    ReadCommon(c, f);
    // Every component read gets a mesh of its own; two colliders with the same triangles in
    // content do not share one.
    auto mesh = std::make_shared<PhysicsMesh>();
    f.Read("vertices", mesh->vertices);
    std::vector<int> triangles;
    f.Read("triangles", triangles);
    if (triangles.size() % 3 != 0) f.Fail("triangles", "needs three indices per triangle");
    // The sign is tested before the cast, which would turn -1 into a huge index. With 4 vertices
    // the valid indices are 0 to 3; with none, any index fails.
    for (int i : triangles)
      if (i < 0 || static_cast<size_t>(i) >= mesh->vertices.size()) f.Fail("triangles", "names a vertex that does not exist");
    mesh->indices.assign(triangles.begin(), triangles.end());
    // Without triangles no mesh is set, even if vertices were given.
    if (!mesh->indices.empty()) c.SetSharedMesh(std::move(mesh));
  });
}

}  // namespace engine
