/*
 * Plays the end of a match in the result UI and checks what appears at which second. A
 * GameEndEvent makes ResultWindow set the heading, show its panel after a delay and then open
 * ResultFinalWindow, which counts the reward up line by line and ends with the balance and the
 * buttons. The tests fill in the reward themselves and, where the balance matters, pay the money
 * in before the count starts. Mark and StepTo turn world steps into a clock for looking shortly
 * before and after a moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/GameEndEvent.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/progression/save/SaveManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/shell/localization/LocalizationContent.h"
#include "game/shell/localization/LocalizationManager.h"
#include "game/ui/result/CharGloveMenu.h"
#include "game/ui/result/LevelReward.h"
#include "game/ui/result/ResultFinalWindow.h"
#include "game/ui/result/ResultWindow.h"
#include "game/ui/result/RewardPanel.h"
#include "tests/support/TestWorld.h"

namespace {

using Kelvash::Level::GameEndEvent;
using Kelvash::UI::Game::LevelReward;
using Kelvash::UI::Game::ResultFinalWindow;
using Kelvash::UI::Game::ResultWindow;

// Lets a test set the totals directly. The fixture binds it under its interface, the type by which
// the final window gets its reward.
struct FixedReward final : Kelvash::UI::Game::ILevelRewardSource {
  LevelReward reward;
  LevelReward GetReward() const override { return reward; }
};

// The level's result UI built in code, over real bus, currency, loader and game manager.
class ResultWindowsTest : public ::testing::Test {
 protected:
  ResultWindowsTest()
      : tweens(world.GetEngine()),
        texts(Kelvash::Localization::ContentInitializer(KELVASH_TEST_CONTENT_DIR)),
        save(store, Registry()),
        currency(events, save),
        loading(world.Scenes(), world.GetEngine().Routines()),
        game(loading),
        scope("location1") {
    Kelvash::LocalizationWrapper::SetLibrary(&texts);
    Kelvash::LocalizationWrapper::SetCurLanguageCode("en");
    // The bus comes first and the currency last, as the currency manager is built on the bus and
    // the save.
    events.Initialize();
    save.Initialize();
    currency.Initialize();
    scope.BindInstance(events);
    scope.BindInstance(currency);
    scope.BindInstance(game);
    scope.BindInstance<FixedReward, Kelvash::UI::Game::ILevelRewardSource>(source);

    engine::GameObject& root = world.Spawn("ResultUI");
    window = &root.AddComponent<ResultWindow>();
    window->ObjWindow = &Child(root, "Panel");
    window->WinObjs = {&Child(root, "Confetti")};
    window->HeaderText = &Child(root, "Header").AddComponent<engine::Text>();
    engine::GameObject& finalObject = Child(root, "Final");
    final = &finalObject.AddComponent<ResultFinalWindow>();
    window->ResultFinalWindow = final;
    final->EliminationsObj = &Child(finalObject, "Eliminations");
    final->EliminationsText = &final->EliminationsObj->AddComponent<engine::Text>();
    final->PlacementObj = &Child(finalObject, "Placement");
    final->PlacementText = &final->PlacementObj->AddComponent<engine::Text>();
    final->StarWeaponObj = &Child(finalObject, "Weapon");
    final->StarWeaponText = &final->StarWeaponObj->AddComponent<engine::Text>();
    final->StartLevelButton = &Child(finalObject, "Next").AddComponent<engine::Button>();
    final->MainMenuButton = &Child(finalObject, "Menu").AddComponent<engine::Button>();
    engine::GameObject& panel = Child(finalObject, "SoftPanel");
    final->SoftPanel = &panel.AddComponent<RewardPanel>();
    final->SoftPanel->CountText = &Child(panel, "Count").AddComponent<engine::Text>();
    final->SoftCountText = &Child(finalObject, "Balance").AddComponent<engine::Text>();
    engine::GameObject& gloves = Child(finalObject, "Gloves");
    final->CharGloveMenu = &gloves.AddComponent<CharGloveMenu>();
    final->CharGloveMenu->Gloves = {&Child(gloves, "Glove01"), &Child(gloves, "Glove02")};
    // An editor listener the window must replace.
    final->StartLevelButton->OnClick().AddListener<&ResultWindowsTest::EditorClick>(this);

    // Injected after the fields are wired, because Inject already hides the panel, the win objects
    // and the final window through them. The inner parts come before the window that uses them.
    final->CharGloveMenu->Inject(scope);
    final->Inject(scope);
    window->Inject(scope);
  }
  ~ResultWindowsTest() override {
    // The windows go first, while the tweens, texts and services they use still exist.
    world.GetEngine().Shutdown();
    scope.Dispose();
    // The wrapper was given the address of texts, which is destroyed soon after this body ends.
    Kelvash::LocalizationWrapper::SetLibrary(nullptr);
  }

  // Static because it runs in the initializer list, before the fixture's later members exist. It
  // registers the currency data, the one kind of progress these tests need.
  static Kelvash::Save::SaveDataRegistry Registry() {
    Kelvash::Save::SaveDataRegistry r;
    r.AddProgress<Kelvash::Currency::CurrencySaveData>();
    return r;
  }
  engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent);
  }
  void EditorClick() { ++editorClicks; }
  // Runs whole frames of 0.02 s, so 0.25 is reached at 0.26. The small tolerance keeps rounding in
  // the summed clock from costing an extra frame at multiples of 0.02. The clock carries on from
  // the last call; a time already passed steps nothing.
  void StepTo(float seconds) {  // seconds since the mark
    while (clock < seconds - 1e-4f) {
      world.Step();
      clock += 0.02f;
    }
  }
  void Mark() { clock = 0.0f; }
  std::string Counter() const { return final->SoftPanel->CountText->GetText(); }

  // Order matters: members are built top to bottom, and the save needs the store, the currency the
  // bus and the save, the game manager the loader.
  testing_support::TestWorld world;
  engine::TweenSystem tweens;
  Kelvash::Localization::LocalizationManager texts;
  EventManager events;
  engine::MemoryKeyValueStore store;
  Kelvash::Save::SaveManager save;
  Kelvash::Currency::CurrencyManager currency;
  Kelvash::Loading::LoadingManager loading;
  Kelvash::Game::GameManager game;
  FixedReward source;
  Kelvash::Core::ServiceScope scope;
  ResultWindow* window = nullptr;
  ResultFinalWindow* final = nullptr;
  int editorClicks = 0;
  float clock = 0.0f;
};

TEST_F(ResultWindowsTest, EverythingStartsHiddenAndTheOutcomeShowsHeadingPanelAndFinalWindowOnTime) {
  EXPECT_FALSE(window->ObjWindow->ActiveSelf());
  EXPECT_FALSE(window->WinObjs[0]->ActiveSelf());
  EXPECT_FALSE(final->GetGameObject().ActiveSelf());

  struct Case {
    bool win;
    const char* heading;
    float panelAt, finalAt;
  };
  // The panel comes 2 s after a win and 0.5 s after a loss, the final window 1.5 s after the panel
  // in both cases: 2.0 + 1.5 = 3.5 and 0.5 + 1.5 = 2.0.
  const Case cases[] = {{true, "You win!", 2.0f, 3.5f}, {false, "You lose!", 0.5f, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    window->Inject(scope);  // hides everything again
    events.Send(GameEndEvent(c.win, c.win ? 0 : 3));
    Mark();
    EXPECT_EQ(window->HeaderText->GetText(), c.heading);
    EXPECT_EQ(window->WinObjs[0]->ActiveSelf(), c.win);
    StepTo(c.panelAt - 0.04f);
    EXPECT_FALSE(window->ObjWindow->ActiveSelf());
    StepTo(c.panelAt + 0.02f);
    EXPECT_TRUE(window->ObjWindow->ActiveSelf());
    StepTo(c.finalAt - 0.04f);
    EXPECT_FALSE(final->GetGameObject().ActiveSelf());
    StepTo(c.finalAt + 0.02f);
    EXPECT_TRUE(final->GetGameObject().ActiveSelf());
    // Lets the count-up of about 2.5 s finish before the next case hides and restarts the windows.
    StepTo(c.finalAt + 3.0f);
  }
}

TEST_F(ResultWindowsTest, TheCountUpShowsEachLineAndCountsTheRewardInTwoAndAHalfSeconds) {
  // In order: weapon, place counted from 0, eliminations, then the money for weapon, eliminations
  // and place. The money is 5 + 30 + 20 = 55, so with 155 in the account the screen starts at 155
  // - 55 = 100.
  source.reward = {"Glove02", 2, 3, 5, 30, 20};
  currency.AddSoftMoney(155);  // the payout already made
  final->Open();
  Mark();
  EXPECT_FALSE(final->MainMenuButton->GetGameObject().ActiveSelf());
  EXPECT_FALSE(final->PlacementObj->ActiveSelf());
  EXPECT_TRUE(final->CharGloveMenu->Gloves[1]->ActiveSelf());
  EXPECT_FALSE(final->CharGloveMenu->Gloves[0]->ActiveSelf());
  world.Step();
  clock += 0.02f;
  EXPECT_TRUE(final->EliminationsObj->ActiveSelf());
  EXPECT_EQ(final->EliminationsText->GetText(), "Eliminations: 3");
  EXPECT_EQ(final->SoftCountText->GetText(), "100");

  StepTo(0.25f);
  const int midway = std::stoi(Counter());
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 30);
  EXPECT_GT(final->SoftPanel->CountText->GetTransform().LocalScale().x, 1.2f);
  // The lines start 0.6 s apart: the counter is at 30 by 0.58 s, 30 + 20 = 50 by 1.18 s and 50 + 5
  // = 55 by 1.72 s. The checks at 0.62 and 1.22 s see the next line just shown.
  StepTo(0.58f);
  EXPECT_EQ(Counter(), "30");
  EXPECT_FALSE(final->PlacementObj->ActiveSelf());
  StepTo(0.62f);
  EXPECT_EQ(final->PlacementText->GetText(), "Place: 3");
  EXPECT_FALSE(final->StarWeaponObj->ActiveSelf());
  StepTo(1.18f);
  EXPECT_EQ(Counter(), "50");
  StepTo(1.22f);
  EXPECT_EQ(final->StarWeaponText->GetText(), "Best weapon: Heavy Gloves");
  StepTo(1.72f);
  EXPECT_EQ(Counter(), "55");
  EXPECT_FALSE(final->StartLevelButton->GetGameObject().ActiveSelf());
  // Shortly before 2.5 s the old balance must still stand; shortly after, it is 155 and the
  // buttons are there.
  StepTo(2.46f);
  EXPECT_EQ(final->SoftCountText->GetText(), "100");
  StepTo(2.54f);
  EXPECT_EQ(final->SoftCountText->GetText(), "155");
  EXPECT_TRUE(final->StartLevelButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(final->MainMenuButton->GetGameObject().ActiveSelf());
  EXPECT_NEAR(final->SoftPanel->CountText->GetTransform().LocalScale().x, 1.4f, 1e-3f);
  const engine::Vec4 green = final->SoftPanel->CountText->Color();
  EXPECT_GT(green.y, green.x);
}

TEST_F(ResultWindowsTest, AWinWithoutEliminationsOrWeaponsCountsOnlyThePlaceAndShowsPlaceOne) {
  source.reward = {"", 0, 0, 0, 0, 100};
  currency.AddSoftMoney(100);
  final->Open();
  Mark();
  // A line worth nothing keeps its time: the counter stays at 0 and the place still comes at 0.6
  // s. Place 0 is shown as 1.
  StepTo(0.3f);
  EXPECT_EQ(Counter(), "0");
  StepTo(0.62f);
  EXPECT_EQ(final->PlacementText->GetText(), "Place: 1");
  StepTo(1.18f);
  EXPECT_EQ(Counter(), "100");
  StepTo(1.5f);
  EXPECT_EQ(Counter(), "100");
  EXPECT_EQ(final->StarWeaponText->GetText(), "Best weapon: Bare fists");
  for (engine::GameObject* glove : final->CharGloveMenu->Gloves) EXPECT_FALSE(glove->ActiveSelf());
}

TEST_F(ResultWindowsTest, OnlyTheFirstPressOfEitherResultButtonCounts) {
  // The loader records nothing, so its switch leaves this test's scene alone.
  final->Open();
  Mark();
  StepTo(2.6f);  // the buttons come with the end of the count
  final->StartLevelButton->Click();
  final->StartLevelButton->Click();
  final->MainMenuButton->Click();
  EXPECT_EQ(editorClicks, 0);
  EXPECT_EQ(game.UsedLevels().size(), 1u);
  EXPECT_TRUE(loading.IsLoading());
  // The window itself has to drop the later presses; had they reached the loader, it would have
  // logged the running switch.
  EXPECT_FALSE(world.Logs().Contains("A scene switch is already running"));

  // A new opening resets the window: the menu button counts once.
  final->Open();
  EXPECT_FALSE(final->ButtonUp());
  Mark();
  StepTo(2.6f);
  final->MainMenuButton->Click();
  EXPECT_TRUE(final->ButtonUp());
}

TEST_F(ResultWindowsTest, WithoutLevelTotalsTheWindowStillCountsToItsButtons) {
  Kelvash::Core::ServiceScope bare("location2");
  bare.BindInstance(events);
  bare.BindInstance(currency);
  bare.BindInstance(game);
  // Injected again from a scope without a reward source. The count then runs with zeros, because
  // the buttons at its end are the way out of the window.
  final->Inject(bare);
  final->Open();
  Mark();
  StepTo(2.6f);
  EXPECT_TRUE(world.Logs().Contains("no level totals"));
  EXPECT_EQ(Counter(), "0");
  EXPECT_TRUE(final->StartLevelButton->GetGameObject().ActiveSelf());
  EXPECT_TRUE(final->MainMenuButton->GetGameObject().ActiveSelf());
}

TEST_F(ResultWindowsTest, AMatchEndAfterTheWindowWasDestroyedOnlyLeavesTheBus) {
  engine::Destroy(&window->GetGameObject());
  world.Step();
  // No handler left means the window unsubscribed on destruction. The event and the frames that
  // follow would run a leftover handler or delayed opening on destroyed objects.
  EXPECT_EQ(events.HandlerCount(EventType::Of<GameEndEvent>()), 0u);
  events.Send(GameEndEvent(true, 0));
  world.Step(10);
}

}  // namespace
