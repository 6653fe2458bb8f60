/*
 * Checks the main menu's buttons and the objects that show or hide with its windows. A click or a
 * sent ChangeMainSceneScreenEvent asks the screen manager for a window, and the show helpers
 * listen for the OpenScreenMainSceneEvent that tells of the opening. Objects get their fields
 * first and are injected next; where scope.Start is used it comes last, because it opens the main
 * menu.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/core/events/ChangeMainSceneScreenEvent.h"
#include "game/core/events/OpenScreenMainSceneEvent.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingManager.h"
#include "game/ui/BaseOpenScreenButton.h"
#include "game/ui/PlayButton.h"
#include "game/ui/SettingOpenScreenButton.h"
#include "game/ui/ShowObjHelper.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

using namespace ui_test;
using Kelvash::Buttons::BaseOpenScreenButton;
using Kelvash::Buttons::PlayButton;
using Kelvash::Buttons::SettingOpenScreenButton;
using Kelvash::MainSceneScreen::ChangeMainSceneScreenEvent;

class MenuButtonsTest : public ::testing::Test, public ScreensFixture {
 protected:
  // The widget and its listener are there before T is added, so T meets a button that is already
  // wired. Injecting is left to the test, which may have to set OpenTypeScreen first.
  template <class T>
  T& AddButton(const char* name) {
    engine::GameObject& g = world.Spawn(name);
    engine::Button& button = g.AddComponent<engine::Button>();
    // An editor listener that the game's button must remove.
    button.OnClick().AddListener<&MenuButtonsTest::EditorListener>(this);
    return g.AddComponent<T>();
  }
  void EditorListener() { ++editorClicks; }
  int editorClicks = 0;
};

TEST_F(MenuButtonsTest, AnOpenScreenButtonReplacesEditorListenersAndOpensItsWindow) {
  AddWindow(MainSceneScreenType::MainMenu);
  CountingScreen& shop = AddWindow(MainSceneScreenType::Shop);
  auto& button = AddButton<BaseOpenScreenButton>("ShopButton");
  button.OpenTypeScreen = MainSceneScreenType::Shop;
  button.Inject(scope);
  scope.Start();

  // Click runs the listeners at once: the editor's must be gone, and the game's must have opened
  // the shop without a step.
  button.Widget()->Click();
  EXPECT_EQ(editorClicks, 0);
  EXPECT_EQ(manager->ActiveWindow(), &shop);
}

TEST_F(MenuButtonsTest, TheSettingsButtonHidesItselfExactlyWhileItsWindowIsOpen) {
  AddWindow(MainSceneScreenType::MainMenu);
  AddWindow(MainSceneScreenType::Settings);
  AddWindow(MainSceneScreenType::Shop);
  auto& button = AddButton<SettingOpenScreenButton>("SettingsButton");
  button.OpenTypeScreen = MainSceneScreenType::Settings;
  button.Inject(scope);
  scope.Start();
  EXPECT_TRUE(button.GetGameObject().ActiveSelf());

  button.Widget()->Click();
  EXPECT_FALSE(button.GetGameObject().ActiveSelf());
  events.Send(ChangeMainSceneScreenEvent(MainSceneScreenType::Shop));
  EXPECT_TRUE(button.GetGameObject().ActiveSelf());
  // Previous is a request, not a window: it leads back to Settings. The button has to follow the
  // window that really opens, or it would stay visible here.
  events.Send(ChangeMainSceneScreenEvent(MainSceneScreenType::Previous));
  EXPECT_FALSE(button.GetGameObject().ActiveSelf());
}

TEST_F(MenuButtonsTest, AShowHelperFollowsItsListOfWindowsAndAnEmptyListHidesOnEveryChange) {
  AddWindow(MainSceneScreenType::MainMenu);
  AddWindow(MainSceneScreenType::Skins);
  AddWindow(MainSceneScreenType::Shop);
  auto& listed = world.Spawn("Fighter").AddComponent<ShowObjHelper>();
  listed.TypeWindowOpens = {MainSceneScreenType::MainMenu, MainSceneScreenType::Skins};
  auto& empty = world.Spawn("Nothing").AddComponent<ShowObjHelper>();
  listed.Inject(scope);
  empty.Inject(scope);
  // Inject already hides the object, before a window has been opened.
  EXPECT_FALSE(listed.GetGameObject().ActiveSelf());

  struct Step {
    MainSceneScreenType open;
    bool listedShown;
  };
  // The first row is the manager's own opening of the main menu.
  const Step steps[] = {{MainSceneScreenType::MainMenu, true},
                        {MainSceneScreenType::Shop, false},
                        {MainSceneScreenType::Skins, true},
                        {MainSceneScreenType::Shop, false}};
  scope.Start();
  for (const Step& s : steps) {
    if (s.open != MainSceneScreenType::MainMenu) events.Send(ChangeMainSceneScreenEvent(s.open));
    EXPECT_EQ(listed.GetGameObject().ActiveSelf(), s.listedShown) << ToString(s.open);
    EXPECT_FALSE(empty.GetGameObject().ActiveSelf()) << ToString(s.open);
  }

  // Once destroyed it hears nothing more.
  engine::Destroy(&listed.GetGameObject());
  world.Step();
  events.Send(ChangeMainSceneScreenEvent(MainSceneScreenType::Skins));
  // Two helpers were injected, so the one handler left belongs to empty.
  EXPECT_EQ(events.HandlerCount(EventType::Of<Kelvash::MainSceneScreen::OpenScreenMainSceneEvent>()), 1u);
}

TEST_F(MenuButtonsTest, PlayPressedInTwoConsecutiveFramesStartsOneLevel) {
  Kelvash::Loading::LoadingManager loading(world.Scenes(), world.GetEngine().Routines());
  Kelvash::Game::GameManager game(loading);
  // Bound before Inject, so that the button can find the game manager in the scope.
  scope.BindInstance(game);
  loading.Initialize();
  auto& play = AddButton<PlayButton>("PlayButton");
  play.Inject(scope);

  play.Widget()->Click();
  world.Step();
  // The second press falls in the next frame, while the switch started by the first is still
  // running, and must not use up another level.
  play.Widget()->Click();
  EXPECT_EQ(game.UsedLevels().size(), 1u);
  EXPECT_TRUE(loading.IsLoading());
  EXPECT_EQ(editorClicks, 0);
  world.GetEngine().Shutdown();  // the running switch ends before the loader goes
}

}  // namespace
