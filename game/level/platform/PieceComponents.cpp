#include "game/level/platform/PieceComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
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

using engine::FieldReader;

namespace {

void ReadPlatform(BasePlatform& p, const FieldReader& f) {
  f.ReadRef("MeshRenderer", p.MeshRenderer);
  f.Read("ColorIdStr", p.ColorIdStr);
  f.Read("BaseColorMask", p.BaseColorMask);
  f.ReadRef("Pivot", p.Pivot);
}

}  // namespace

void RegisterLevelPieceComponents(engine::ComponentRegistry& registry) {
  registry.Register<GroundPlatform>("GroundPlatform", [](GroundPlatform& p, const FieldReader& f) {
    ReadPlatform(p, f);
    f.ReadRef("Collider", p.Collider);
  });
  registry.Register<WaterPlatform>("WaterPlatform", [](WaterPlatform& p, const FieldReader& f) { ReadPlatform(p, f); });
  registry.Register<MovePlatform>("MovePlatform");
  registry.Register<RotatingPlatform>("RotatingPlatform", [](RotatingPlatform& p, const FieldReader& f) {
    f.Read("angularVelocity", p.angularVelocity);
  });
  registry.Register<MovePoints>("MovePoints", [](MovePoints& m, const FieldReader& f) {
    f.Read("StartPoint", m.StartPoint);
    f.Read("EndPoint", m.EndPoint);
    f.Read("IsRandomPause", m.IsRandomPause);
    f.Read("MinTimePause", m.MinTimePause);
    f.Read("MaxTimePause", m.MaxTimePause);
    f.Read("Time", m.Time);
    f.Read("TimeReturn", m.TimeReturn);
    f.Read("TimePause", m.TimePause);
    f.Read("TimeExpectations", m.TimeExpectations);
    f.Read("IntervalIdle", m.IntervalIdle);
    f.Read("damage", m._damage);
    f.ReadRef("damageCollider", m._damageCollider);
  });
  registry.Register<RotationObject>("RotationObject", [](RotationObject& r, const FieldReader& f) {
    engine::Vec3 axis = r.VectorRotation();
    if (f.Read("VectorRotation", axis)) r.SetVectorRotation(axis);
    f.Read("Speed", r.Speed);
    f.Read("TimeExpectations", r.TimeExpectations);
  });
  registry.Register<NotBrockenLet>("NotBrockenLet", [](NotBrockenLet& l, const FieldReader& f) {
    f.ReadRef("Pivot", l.Pivot);
    f.ReadRef("Collider", l.Collider);
  });
  registry.Register<BrokenLet>("BrokenLet", [](BrokenLet& l, const FieldReader& f) {
    f.ReadRef("Pivot", l.Pivot);
    f.ReadRef("Collider", l.Collider);
    f.ReadRef("ParticleSystem", l.ParticleSystem);
    f.ReadRefs("ActiveElements", l.ActiveElements);
    f.Read("BreakImpactSpeed", l.BreakImpactSpeed);
  });
  registry.Register<Box>("Box", [](Box& b, const FieldReader& f) {
    f.ReadRef("MainCollider", b.MainCollider);
    f.ReadRefs("Parts", b.Parts);
    f.ReadRef("FullObject", b.FullObject);
    f.ReadRef("PartObject", b.PartObject);
    f.Read("TimeDestroy", b.TimeDestroy);
  });
}

}  // namespace Kelvash::Level
