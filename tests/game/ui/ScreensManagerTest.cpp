/*
 * Checks the screens manager's navigation: start, going back, reopening, parameters, registration,
 * failures and disposal. Requests go out as events on the bus, and the results are read from the
 * manager's active window and back stack, from the windows' counters and from the world's log.
 * Windows must be added before scope.Start() for the main window to be found and opened. Several
 * tests depend on the stack growing by one for each window that is left and shrinking by one for
 * each step back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/core/events/ChangeMainSceneScreenEvent.h"
#include "game/core/events/OpenScreenMainSceneEvent.h"
#include "game/core/events/PreviosMainSceneScreenEvent.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

using namespace ui_test;
using Kelvash::MainSceneScreen::ChangeMainSceneScreenEvent;
using Kelvash::MainSceneScreen::OpenScreenMainSceneEvent;
using Kelvash::MainSceneScreen::PreviosMainSceneScreenEvent;

class ScreensManagerTest : public ::testing::Test, public ScreensFixture {
 protected:
  // Goes over the bus instead of calling the manager, so the manager's subscription is tested
  // along with its logic.
  void Open(MainSceneScreenType type, bool canReopen = false) {
    events.Send(ChangeMainSceneScreenEvent(type, canReopen));
  }
  void Back() { events.Send(PreviosMainSceneScreenEvent()); }
};

TEST_F(ScreensManagerTest, EveryWindowStartsHiddenAndTheConfiguredFirstWindowOpensAtStart) {
  CountingScreen& menu = AddWindow(MainSceneScreenType::MainMenu);
  CountingScreen& settings = AddWindow(MainSceneScreenType::Settings);
  EXPECT_FALSE(menu.GetGameObject().ActiveSelf());
  EXPECT_FALSE(settings.GetGameObject().ActiveSelf());

  scope.Start();
  EXPECT_EQ(manager->ActiveWindow(), &menu);
  EXPECT_TRUE(menu.GetGameObject().ActiveSelf());
  EXPECT_FALSE(settings.GetGameObject().ActiveSelf());
  // The first window replaces nothing, so starting leaves no entry to go back to.
  EXPECT_EQ(manager->BackStackSize(), 0u);
}

TEST_F(ScreensManagerTest, GoingBackTwiceFromShopReturnsToSettingsThenToTheMainMenu) {
  CountingScreen& menu = AddWindow(MainSceneScreenType::MainMenu);
  CountingScreen& settings = AddWindow(MainSceneScreenType::Settings);
  CountingScreen& shop = AddWindow(MainSceneScreenType::Shop);
  scope.Start();

  // The stack becomes [MainMenu] here and [MainMenu, Settings] after Shop. The first step back
  // takes Settings off and the second takes MainMenu, which leaves it empty.
  Open(MainSceneScreenType::Settings);
  Open(MainSceneScreenType::Shop);
  EXPECT_EQ(manager->ActiveWindow(), &shop);
  EXPECT_FALSE(settings.GetGameObject().ActiveSelf());

  Back();
  EXPECT_EQ(manager->ActiveWindow(), &settings);
  EXPECT_TRUE(settings.GetGameObject().ActiveSelf());
  EXPECT_FALSE(shop.GetGameObject().ActiveSelf());
  // A back button is an open-screen request for Previous.
  Open(MainSceneScreenType::Previous);
  EXPECT_EQ(manager->ActiveWindow(), &menu);
  EXPECT_EQ(manager->BackStackSize(), 0u);

  // With the stack empty, going back does nothing.
  Back();
  EXPECT_EQ(manager->ActiveWindow(), &menu);
  EXPECT_TRUE(menu.GetGameObject().ActiveSelf());
}

TEST_F(ScreensManagerTest, AskingForTheOpenWindowDoesNothingUnlessItMayReopen) {
  CountingScreen& menu = AddWindow(MainSceneScreenType::MainMenu);
  CountingScreen& skins = AddWindow(MainSceneScreenType::Skins);
  scope.Start();
  Open(MainSceneScreenType::Skins);
  ASSERT_EQ(skins.opens, 1);

  // A refused request must leave the stack alone too: it still holds just MainMenu, pushed when
  // Skins first opened.
  Open(MainSceneScreenType::Skins);
  EXPECT_EQ(skins.opens, 1);
  EXPECT_EQ(manager->BackStackSize(), 1u);

  // Reopened: closed and opened again, and pushed as its own predecessor.
  Open(MainSceneScreenType::Skins, true);
  EXPECT_EQ(skins.opens, 2);
  EXPECT_EQ(manager->BackStackSize(), 2u);
  // The stack is [MainMenu, Skins]. This step returns to Skins from Skins, so the window opens a
  // third time, and the next step reaches MainMenu.
  Back();
  EXPECT_EQ(manager->ActiveWindow(), &skins);
  EXPECT_EQ(skins.opens, 3);
  Back();
  EXPECT_EQ(manager->ActiveWindow(), &menu);
}

TEST_F(ScreensManagerTest, TheParameterOfARequestReachesTheWindow) {
  AddWindow(MainSceneScreenType::MainMenu);
  CountingScreen& skins = AddWindow(MainSceneScreenType::Skins);
  scope.Start();
  events.Send(ChangeMainSceneScreenEvent(MainSceneScreenType::Skins, false, std::string("Head")));
  // Checked first because any_cast throws on an empty std::any, which would hide the real failure.
  ASSERT_TRUE(skins.lastParam.has_value());
  EXPECT_EQ(std::any_cast<std::string>(skins.lastParam), "Head");
  EXPECT_EQ(std::any_cast<std::string>(manager->ActiveParam()), "Head");
}

TEST_F(ScreensManagerTest, ASecondLiveWindowOfATypeIsRefusedButOneFromAnEarlierLoadIsReplaced) {
  // The two objects get different names so that the error text can be seen to name the window that
  // holds the type.
  CountingScreen& first = AddWindow(MainSceneScreenType::Settings, "SettingsA");
  // Injection logs nothing here: the manager throws, the injecting scene context logs.
  engine::GameObject& g = world.Spawn("SettingsB");
  // Not made through AddWindow, since injecting would already register it and the refusal has to
  // come from the explicit call below.
  auto& second = g.AddComponent<CountingScreen>(MainSceneScreenType::Settings);
  try {
    manager->RegisterWindow(&second);
    FAIL() << "a second live window was accepted";
  } catch (const std::logic_error& e) {
    // rfind with position 0 is a starts-with test. What follows the bracket is left out of the
    // comparison.
    EXPECT_EQ(std::string(e.what()).rfind("Window Settings already registered as SettingsA (", 0), 0u) << e.what();
  }
  // Registering the same live window again is refused as well.
  EXPECT_THROW(manager->RegisterWindow(&first), std::logic_error);

  // The step lets the destruction take effect, so the manager's entry for Settings no longer
  // stands for a live window and the second one may take its place.
  engine::Destroy(&first.GetGameObject());
  world.Step();
  EXPECT_NO_THROW(manager->RegisterWindow(&second));
  EXPECT_EQ(manager->Window(MainSceneScreenType::Settings), &second);
}

TEST_F(ScreensManagerTest, ARequestForAWindowNobodyRegisteredIsLoggedAndOpensNothing) {
  CountingScreen& menu = AddWindow(MainSceneScreenType::MainMenu);
  scope.Start();
  Open(MainSceneScreenType::Shop);
  EXPECT_TRUE(world.Logs().Contains("Window Shop not registered"));
  // The failed lookup must come before any closing or pushing: MainMenu stays open and the stack
  // stays empty.
  EXPECT_EQ(manager->ActiveWindow(), &menu);
  EXPECT_EQ(manager->BackStackSize(), 0u);
}

TEST_F(ScreensManagerTest, AWindowThatFailsWhileOpeningIsLoggedAndStillAnnounced) {
  AddWindow(MainSceneScreenType::MainMenu);
  CountingScreen& shop = AddWindow(MainSceneScreenType::Shop);
  shop.throwOnOpen = true;
  // The listener sees two announcements, MainMenu at start and then Shop. It has to subscribe
  // before scope.Start() to count the first.
  int announced = 0;
  const Kelvash::MainSceneScreen::BaseMainSceneScreen* screen = nullptr;
  struct Listener {
    int* count;
    const Kelvash::MainSceneScreen::BaseMainSceneScreen** last;
    void On(const OpenScreenMainSceneEvent& e) {
      ++*count;
      *last = e.Screen;
    }
  } listener{&announced, &screen};
  events.Subscribe<OpenScreenMainSceneEvent, &Listener::On>(&listener);
  scope.Start();
  Open(MainSceneScreenType::Shop);
  EXPECT_TRUE(world.Logs().Contains("window broke while opening"));
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(screen, &shop);
  // The failure does not roll navigation back: Shop stays the active window although its Open
  // threw.
  EXPECT_EQ(manager->ActiveWindow(), &shop);
  // The listener is local to this test while the bus belongs to the fixture and outlives it, so
  // the bus must not keep the pointer.
  events.Unsubscribe<OpenScreenMainSceneEvent, &Listener::On>(&listener);
}

TEST_F(ScreensManagerTest, AfterDisposeTheManagerNoLongerHearsRequests) {
  CountingScreen& menu = AddWindow(MainSceneScreenType::MainMenu);
  CountingScreen& shop = AddWindow(MainSceneScreenType::Shop);
  scope.Start();
  manager->Dispose();
  Open(MainSceneScreenType::Shop);
  // MainMenu was opened before the disposal and stays the active window; the request changes
  // neither it nor Shop.
  EXPECT_EQ(shop.opens, 0);
  EXPECT_EQ(manager->ActiveWindow(), &menu);
}

}  // namespace
