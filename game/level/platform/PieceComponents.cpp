/*
 * Tells the component registry which level pieces exist, under which names, and which of their
 * members can be set by name. Each registration pairs a content name with a type and a list of
 * field names with member pointers. The strings are independent of the C++ names, so renaming a
 * member leaves the content name as it was, while changing a string changes the name that content
 * has to use.
 */
#include "game/level/platform/PieceComponents.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/obstacle/Box.h"
#include "game/level/obstacle/BrokenLet.h"
#include "game/level/obstacle/NotBrockenLet.h"
#include "game/level/platform/GroundPlatform.h"
#include "game/level/platform/MovePlatform.h"
#include "game/level/platform/MovePoints.h"
#include "game/level/platform/RotatingPlatform.h"
#include "game/level/platform/RotationObject.h"
#include "game/level/platform/WaterPlatform.h"

namespace Kelvash::Level {

using engine::ComponentFields;

namespace {

// The fields common to the tile types, listed once here and merged into each tile's own list by
// Include. A new field added here reaches both the ground and the water tile.
ComponentFields<BasePlatform> PlatformFields() {
  return ComponentFields<BasePlatform>()
      .Field("MeshRenderer", &BasePlatform::MeshRenderer)
      .Field("ColorIdStr", &BasePlatform::ColorIdStr)
      .Field("BaseColorMask", &BasePlatform::BaseColorMask)
      .Field("Pivot", &BasePlatform::Pivot);
}

}  // namespace

void RegisterLevelPieceComponents(engine::ComponentRegistry& registry) {
  // A tile standing on a mesh collider has to set Collider: when it is unset, Awake looks for a
  // box collider only.
  registry.Register<GroundPlatform>("GroundPlatform", ComponentFields<GroundPlatform>()
                                                          .Include(PlatformFields())
                                                          .Field("Collider", &GroundPlatform::Collider));
  registry.Register<WaterPlatform>("WaterPlatform", ComponentFields<WaterPlatform>().Include(PlatformFields()));
  // No fields: its velocity is measured from the object's own motion, and the smoothing weight is
  // a compile-time constant.
  registry.Register<MovePlatform>("MovePlatform");
  // The value is in degrees per second for each axis, so (0, 90, 0) makes a quarter turn every
  // second.
  registry.Register<RotatingPlatform>(
      "RotatingPlatform", ComponentFields<RotatingPlatform>().Field("angularVelocity", &RotatingPlatform::angularVelocity));
  // The last two members are private; MovePoints names this function as a friend, so its name,
  // namespace and parameter must match that declaration. As an example of the timing, Time 1,
  // TimePause 0.5, TimeReturn 2 and IntervalIdle on give a cycle of 1 + 0.5 + 2 + 0.65 = 4.15
  // seconds. TimeExpectations comes once, before the first cycle, and TimePause is ignored when
  // IsRandomPause is set.
  registry.Register<MovePoints>("MovePoints", ComponentFields<MovePoints>()
                                                  .Field("StartPoint", &MovePoints::StartPoint)
                                                  .Field("EndPoint", &MovePoints::EndPoint)
                                                  .Field("IsRandomPause", &MovePoints::IsRandomPause)
                                                  .Field("MinTimePause", &MovePoints::MinTimePause)
                                                  .Field("MaxTimePause", &MovePoints::MaxTimePause)
                                                  .Field("Time", &MovePoints::Time)
                                                  .Field("TimeReturn", &MovePoints::TimeReturn)
                                                  .Field("TimePause", &MovePoints::TimePause)
                                                  .Field("TimeExpectations", &MovePoints::TimeExpectations)
                                                  .Field("IntervalIdle", &MovePoints::IntervalIdle)
                                                  .Field("damage", &MovePoints::_damage)
                                                  .Field("damageCollider", &MovePoints::_damageCollider));
  // The axis goes through its setter, which normalises it: (0, 0, 5) is stored as (0, 0, 1).
  // Written as a plain field, its length would multiply Speed.
  registry.Register<RotationObject>("RotationObject", ComponentFields<RotationObject>()
                                                          .Property("VectorRotation", &RotationObject::VectorRotation,
                                                                    &RotationObject::SetVectorRotation)
                                                          .Field("Speed", &RotationObject::Speed)
                                                          .Field("TimeExpectations", &RotationObject::TimeExpectations));
  registry.Register<NotBrockenLet>("NotBrockenLet", ComponentFields<NotBrockenLet>()
                                                        .Field("Pivot", &NotBrockenLet::Pivot)
                                                        .Field("Collider", &NotBrockenLet::Collider));
  // The item manager and the broken flag are not listed because they are runtime state: the first
  // arrives through Inject, the second is set by Break and cleared by SetDefault.
  registry.Register<BrokenLet>("BrokenLet", ComponentFields<BrokenLet>()
                                                .Field("Pivot", &BrokenLet::Pivot)
                                                .Field("Collider", &BrokenLet::Collider)
                                                .Field("ParticleSystem", &BrokenLet::ParticleSystem)
                                                .Field("ActiveElements", &BrokenLet::ActiveElements)
                                                .Field("BreakImpactSpeed", &BrokenLet::BreakImpactSpeed));
  registry.Register<Box>("Box", ComponentFields<Box>()
                                    .Field("MainCollider", &Box::MainCollider)
                                    .Field("Parts", &Box::Parts)
                                    .Field("FullObject", &Box::FullObject)
                                    .Field("PartObject", &Box::PartObject)
                                    .Field("TimeDestroy", &Box::TimeDestroy));
}

}  // namespace Kelvash::Level
