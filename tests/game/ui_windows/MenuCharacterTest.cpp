// The menu figure: one random-idle cycle at a time, stand positions per window,
// one that follows the screen, hiding, and drag-to-turn with a tap that opens the skins window.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtils.h"
#include "engine/render/Screen.h"
#include "game/ui/windows/skins/CharacterMenuController.h"
#include "game/ui/windows/skins/RotationChar.h"
#include "tests/game/ui_windows/WindowsLayout.h"
#include "tests/game/ui_windows/WindowsRig.h"

namespace {

using Kelvash::Character::CharacterMenuController;
using Kelvash::MainSceneScreen::MainSceneScreenType;
using engine::Vec2;
using engine::Vec3;

// The windows' layout plus a figure standing in the world and a touch area over the left half.
std::string Layout() {
  std::string layout = windows_test::kLayout;
  // The text starts with a comma because it continues an existing array of objects. Figure takes
  // its stand points by name from MainPos, SkinPos and ScreenStand, and its body skins are the
  // children Body_Default and Body_Gold. ScreenStand has no fixed position: its anchor works it
  // out from a viewport point, with another point for portrait, so a main camera is needed. Pad
  // spans the left half of its canvas through anchorMax x 0.5, and its image has zero alpha.
  const std::string extra = R"(,
  { "name": "Figure", "position": [5, 0, 0],
    "components": [{"type":"CharacterMenuController","CharObject":"Figure","SkinController":"Figure",
                    "IdleAnimations":["Wave","Flex"],"IsRandom":true,"DurationAnimation":1,
                    "MainPos":"MainPos","SkinPos":"SkinPos","SkinShopPos":"ScreenStand"},
                   {"type":"CharacterSkinsMenuController","CharSkins":[{"Type":"Body","SkinObjsUnder":"Figure"}]}],
    "children": [{"name": "Body_Default"}, {"name": "Body_Gold"}] },
  { "name": "MainPos", "position": [-1, 0, 2] },
  { "name": "SkinPos", "position": [1.5, 0, 2], "rotation": [0, 30, 0] },
  { "name": "Eye", "position": [0, 7.5, -8.5], "rotation": [38, 0, 0],
    "components": [{"type":"Camera","fieldOfView":50,"main":true}] },
  { "name": "ScreenStand", "rotation": [0, 195, 0],
    "components": [{"type":"ScreenGroundAnchor","viewportPoint":[0.16,0.16],"portraitViewportPoint":[0.3,0.3]}] },
  { "name": "TouchCanvas", "components": [{"type":"Canvas","referenceResolution":[1280,720],"sortingOrder":5}],
    "children": [{ "name": "Pad", "components": [{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[0.5,1],"sizeDelta":[0,0]},
                                                 {"type":"Image","color":[1,1,1,0]},{"type":"EventTrigger"},
                                                 {"type":"RotationChar","ObjRotation":"Figure","TouchArea":"TouchCanvas/Pad"}] }] })";
  // The last closing bracket in the layout ends the object array, so inserting in front of it
  // appends these objects. A layout whose last bracket closed something else would put them in the
  // wrong place.
  layout.insert(layout.rfind(']'), extra);
  return layout;
}

class MenuCharacterTest : public ::testing::Test {
 protected:
  // Two frames pass before a test begins, so the scene has started and settled.
  MenuCharacterTest() : rig(Layout()) { rig.Step(2); }
  CharacterMenuController& Figure() { return rig.Get<CharacterMenuController>("Figure"); }
  Vec3 Where() { return rig.scene->Find("Figure")->GetTransform().Position(); }
  windows_test::WindowsRig rig;
};

TEST_F(MenuCharacterTest, EveryWindowChangeKeepsASingleRandomIdleCycle) {
  // The types alternate because a request for the window already open is ignored and would test
  // nothing.
  for (auto type : {MainSceneScreenType::Skins, MainSceneScreenType::MainMenu, MainSceneScreenType::Skins,
                    MainSceneScreenType::MainMenu}) {
    rig.Open(type);
    EXPECT_TRUE(Figure().RandomIdleRunning());
    // Counts the routines owned by this component. A change that started a new cycle without
    // stopping the old one would give 2 here, while RandomIdleRunning would still be true.
    EXPECT_EQ(rig.world.GetEngine().Routines().CountOwnedBy(Figure().GetInstanceID()), 1u);
  }
}

TEST_F(MenuCharacterTest, TheFigureStandsWhereEachWindowWantsItAndLeavesTheViewForSettingsAndShop) {
  rig.Open(MainSceneScreenType::Skins);
  // The expected points are those of SkinPos and MainPos in the layout. Hiding moves the figure to
  // y = -1000 and does not rely on deactivating it.
  EXPECT_EQ(Where(), Vec3(1.5f, 0, 2));
  rig.Open(MainSceneScreenType::Shop);
  EXPECT_EQ(Where(), Vec3(0, -1000, 0));
  rig.Open(MainSceneScreenType::MainMenu);
  EXPECT_EQ(Where(), Vec3(-1, 0, 2));
  rig.Open(MainSceneScreenType::Settings);
  EXPECT_EQ(Where().y, -1000.0f);
}

TEST_F(MenuCharacterTest, AtAStandPointThatFollowsTheScreenTheFigureMovesWithItOnAResizeKeepingItsTurn) {
  // Looked up on each call, because the stand's position changes with the screen size.
  auto stand = [&] { return rig.scene->Find("ScreenStand")->GetTransform().Position(); };
  engine::Screen::SetSize(1280, 720);
  Figure().SetForShopSkin();
  const Vec3 wide = Where();
  EXPECT_EQ(wide, stand());
  // 120 differs from the stand's own turn of 195, so a follow that also copied the rotation would
  // be caught below.
  rig.scene->Find("Figure")->GetTransform().SetEulerAngles(Vec3(0, 120, 0));  // turned by a drag

  // The screen goes from landscape to portrait, which switches the anchor from viewport point 0.16
  // to 0.3. The step gives the stand and the figure a frame to move.
  engine::Screen::SetSize(540, 960);
  rig.Step();
  EXPECT_EQ(Where(), stand());
  // Without this, the equality above would also hold if neither the stand nor the figure had
  // moved.
  EXPECT_GT(glm::length(Where() - wide), 0.5f);  // the portrait point is elsewhere on the ground
  // DeltaAngle compares across the 360 degree wrap, so an equal turn written as another angle
  // still passes.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(rig.scene->Find("Figure")->GetTransform().EulerAngles().y, 120.0f), 0.0f,
              0.01f);

  rig.Open(MainSceneScreenType::Settings);  // hidden: no longer following
  engine::Screen::SetSize(1280, 720);
  rig.Step();
  EXPECT_EQ(Where().y, -1000.0f);
  // The screen size is static and outlives the rig, so it is put back for the tests that follow.
  engine::Screen::Reset();
}

TEST_F(MenuCharacterTest, APreviewShowsOnTheFigureAndShowingTheWornSkinsDropsIt) {
  // The gold body is owned but the default one is worn, so what the figure shows can be told apart
  // from what the player wears.
  rig.skins->TryOpenSkin("BodyGold");
  rig.player->SetSkin("DefaultBody");
  rig.bus->Send(Kelvash::Skins::ChangePlayerSkinEvent(Kelvash::Skins::TypeSkin::Body, "BodyGold"));
  EXPECT_TRUE(rig.scene->Find("Figure/Body_Gold")->ActiveSelf());
  EXPECT_FALSE(rig.scene->Find("Figure/Body_Default")->ActiveSelf());
  rig.bus->Send(Kelvash::Skins::ShowActiveSkinEvent());
  EXPECT_TRUE(rig.scene->Find("Figure/Body_Default")->ActiveSelf());
  EXPECT_FALSE(rig.scene->Find("Figure/Body_Gold")->ActiveSelf());
}

TEST_F(MenuCharacterTest, ATapOpensTheSkinsWindowAndADragTurnsTheFigureWithoutOpeningIt) {
  rig.Open(MainSceneScreenType::MainMenu);
  // Opening the menu is itself recorded as a change, so the list is emptied to leave just what the
  // tap causes.
  rig.heard.changes.clear();
  // Press and release fall at the same point with no frame between them, which makes this a tap.
  engine::Input::InjectMouseButton(0, true, Vec2(300, 300));
  engine::Input::InjectMouseButton(0, false, Vec2(300, 300));
  rig.Step();
  ASSERT_EQ(rig.heard.changes.size(), 1u);
  EXPECT_EQ(rig.heard.changes[0], MainSceneScreenType::Skins);

  // The tap above left the skins window open, so the drag needs the menu opened again and the
  // record emptied.
  rig.Open(MainSceneScreenType::MainMenu);
  rig.heard.changes.clear();
  float before = rig.scene->Find("Figure")->GetTransform().EulerAngles().y;
  engine::Input::InjectMouseButton(0, true, Vec2(200, 300));
  // A frame is stepped after the press, the move and the release, so that the drag is seen as
  // separate stages.
  rig.Step();
  engine::Input::InjectMouseMove(Vec2(300, 300));  // 100 pixels to the right
  rig.Step();
  engine::Input::InjectMouseButton(0, false, Vec2(300, 300));
  rig.Step();
  float after = rig.scene->Find("Figure")->GetTransform().EulerAngles().y;
  // 100 pixels to the right give -30 degrees, or 0.3 of a degree per pixel against the direction
  // of the drag. DeltaAngle keeps the difference right if the turn passes 0.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(before, after), -30.0f, 0.01f);
  EXPECT_TRUE(rig.heard.changes.empty());
}

}  // namespace
