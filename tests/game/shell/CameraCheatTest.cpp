/*
 * Drives the camera cheat with simulated drags and checks the rig's rotation, its distance and the
 * text shown. A test spawns a rig and a cheat panel, then steps the world once so that the rig
 * takes its angles and the cheat finds it; only then are drags sent to the areas. Input is shared
 * by the whole process, which is why the fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/level/match/CameraTracking.h"
#include "game/shell/cheats/CheatChangeCamera.h"
#include "tests/support/TestWorld.h"

namespace {

// A level's camera rig and the cheat panel's three drag areas and read-outs.
class CameraCheatTest : public ::testing::Test {
 protected:
  // A touch injected by one test would otherwise still be active in the next and override its
  // mouse drags.
  CameraCheatTest() { engine::Input::Reset(); }
  ~CameraCheatTest() override { engine::Input::Reset(); }

  Kelvash::CameraTracking& MakeRig(engine::Vec3 euler) {
    auto& rig = world.Spawn("CameraRig").AddComponent<Kelvash::CameraTracking>();
    rig.cameraRotation = euler;  // applied when the rig starts
    return rig;
  }
  // Does by hand what a scene file would do: creates the areas and texts as children of the panel
  // and assigns them to the cheat. This has to happen before the world steps.
  CheatChangeCamera& MakeCheat() {
    engine::GameObject& panel = world.Spawn("CameraCheat");
    auto area = [&](const char* name) {
      return &engine::GameObject::Create(name, &panel).AddComponent<engine::EventTrigger>();
    };
    auto text = [&](const char* name) { return &engine::GameObject::Create(name, &panel).AddComponent<engine::Text>(); };
    auto& cheat = panel.AddComponent<CheatChangeCamera>();
    cheat.AngleArea = area("AngleArea");
    cheat.DistanceArea = area("DistanceArea");
    cheat.FixZArea = area("FixZArea");
    cheat.AngleX = text("AngleX");
    cheat.Distance = text("Distance");
    cheat.FixZ = text("FixZ");
    return cheat;
  }
  // Pointer id -1 stands for the mouse; the delta is in pixels, with positive y upwards.
  static engine::PointerEventData MouseDrag(engine::Vec2 delta) {
    engine::PointerEventData e;
    e.pointerId = -1;
    e.delta = delta;
    e.dragging = true;
    return e;
  }

  testing_support::TestWorld world;
};

TEST_F(CameraCheatTest, EachDragAreaTunesTheRigByPointThreePerPixelOfTheMouseAndReadsTheValueOut) {
  enum class Area { Angle, Distance, FixZ };
  struct Case {
    const char* name;
    Area area;
    engine::Vec3 rigEuler;
    engine::Vec2 drag;
    engine::Vec3 euler, distance;  // afterwards (Distance starts at (0, 3.5, -2))
    const char* text;
  };
  // All changes are 0.3 per pixel. Dragging up by 20 tilts 40 to 40 - 6 = 34. A distance drag of
  // 10 moves 3 along the view's back: z goes from -2 to -5 at yaw 0, but x goes from 0 to -3 at
  // yaw 90. FixZ reads only the horizontal part, so {10, 30} gives -2 + 3 = 1.
  const Case cases[] = {
      {"drag up tilts the rig up", Area::Angle, {40, 0, 0}, {5, 20}, {34, 0, 0}, {0, 3.5f, -2}, "Angle: (34.0, 0.0, 0.0)"},
      {"drag down tilts it down", Area::Angle, {40, 0, 0}, {0, -10}, {43, 0, 0}, {0, 3.5f, -2}, "Angle: (43.0, 0.0, 0.0)"},
      {"closer along the view's back", Area::Distance, {0, 0, 0}, {7, 10}, {0, 0, 0}, {0, 3.5f, -5}, "Distance: (0.0, 3.5, -5.0)"},
      {"the back turns with the rig", Area::Distance, {0, 90, 0}, {0, 10}, {0, 90, 0}, {-3, 3.5f, -2},
       "Distance: (-3.0, 3.5, -2.0)"},
      {"z follows the horizontal move", Area::FixZ, {40, 0, 0}, {10, 30}, {40, 0, 0}, {0, 3.5f, 1}, "Z: 1.0"},
      {"a vertical move leaves z", Area::FixZ, {40, 0, 0}, {0, 30}, {40, 0, 0}, {0, 3.5f, -2}, "Z: -2.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kelvash::CameraTracking& rig = MakeRig(c.rigEuler);
    CheatChangeCamera& cheat = MakeCheat();
    world.Step();
    // Also shows that the rig of the previous case is gone and was not found again.
    ASSERT_EQ(cheat.Tracking(), &rig);
    engine::EventTrigger* area = c.area == Area::Angle ? cheat.AngleArea : c.area == Area::Distance ? cheat.DistanceArea : cheat.FixZArea;
    engine::Text* text = c.area == Area::Angle ? cheat.AngleX : c.area == Area::Distance ? cheat.Distance : cheat.FixZ;
    area->OnDrag(MouseDrag(c.drag));

    const engine::Vec3 euler = rig.GetTransform().EulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(euler[i], c.euler[i], 1e-3f) << "euler " << i;
      EXPECT_NEAR(rig.Distance[i], c.distance[i], 1e-4f) << "distance " << i;
    }
    EXPECT_EQ(text->GetText(), c.text);
    // Rig and panel are removed and the world stepped, so that the next case starts with a scene
    // of its own.
    engine::Destroy(&rig.GetGameObject());
    engine::Destroy(&cheat.GetGameObject());
    world.Step();
  }
}

TEST_F(CameraCheatTest, AFingerOnTheScreenCountsWithItsOwnMovementSinceTheLastFrame) {
  Kelvash::CameraTracking& rig = MakeRig({40, 0, 0});
  CheatChangeCamera& cheat = MakeCheat();
  world.Step();
  // The device's frames (a window's presentation advances them).
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, {300, 300});
  // Closes the frame in which the touch began, so the move to y = 310 belongs to the next one and
  // counts as 10 pixels.
  engine::Input::BeginFrame();
  engine::Input::InjectTouch(0, engine::TouchPhase::Moved, {300, 310});
  engine::Input::BeginFrame();
  // The event's own delta (the UI's drag step) is not what the rig follows.
  cheat.AngleArea->OnDrag(MouseDrag({0, 100}));
  // The finger's 10 pixels give 40 - 3 = 37; the event's 100 would have given 10.
  EXPECT_NEAR(rig.GetTransform().EulerAngles().x, 37.0f, 1e-3f);
}

TEST_F(CameraCheatTest, WithoutARigInItsSceneTheCheatWarnsAndItsDragsChangeNothing) {
  CheatChangeCamera& cheat = MakeCheat();
  world.Step();
  EXPECT_EQ(cheat.Tracking(), nullptr);
  EXPECT_TRUE(world.Logs().Contains("found no CameraTracking"));
  cheat.AngleArea->OnDrag(MouseDrag({0, 10}));
  cheat.DistanceArea->OnDrag(MouseDrag({0, 10}));
  cheat.FixZArea->OnDrag(MouseDrag({10, 0}));
  // The texts are written only along with a change to a rig, so they stay empty.
  EXPECT_EQ(cheat.AngleX->GetText(), "");
  EXPECT_EQ(cheat.Distance->GetText(), "");
  EXPECT_EQ(cheat.FixZ->GetText(), "");

  // A rig gone with its level leaves the cheat as if it had none.
  Kelvash::CameraTracking& rig = MakeRig({40, 0, 0});
  // A new panel, because this half needs a cheat that did find a rig before losing it.
  CheatChangeCamera& second = MakeCheat();
  world.Step();
  ASSERT_EQ(second.Tracking(), &rig);
  engine::Destroy(&rig.GetGameObject());
  world.Step();
  // The drag must notice that the rig no longer exists instead of using the old pointer.
  second.FixZArea->OnDrag(MouseDrag({10, 0}));
  EXPECT_EQ(second.FixZ->GetText(), "");
}

}  // namespace
