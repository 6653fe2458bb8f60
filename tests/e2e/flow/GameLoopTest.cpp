// The game's loop as a player goes round it, headless on the shipped content and
// the game's own composition: the menu's Play (pressed twice), one level, the match
// decided through the fighters' own health, the reward paid and counted up, the
// final window's next level, a lost match and back to the menus, Play again; then
// a second run on the same data folder finds the new balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterUnit.h"
#include "game/character/ability/HealthAbility.h"
#include "game/core/EventManager.h"
#include "game/core/events/GameEndEvent.h"
#include "game/level/match/LevelController.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingManager.h"
#include "game/ui/PlayButton.h"
#include "game/ui/result/ResultFinalWindow.h"
#include "game/ui/result/RewardPanel.h"
#include "tests/support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using Kelvash::Character::CharacterUnit;
using Kelvash::Character::Ability::Damage;
using Kelvash::Character::Ability::HealthAbility;
using Kelvash::Level::LevelController;
using Kelvash::UI::Game::ResultFinalWindow;

template <class T>
T* FindIn(const engine::Scene* scene) {
  if (!scene) return nullptr;
  for (size_t i = 0; i < scene->RootCount(); ++i)
    if (T* t = scene->Root(i)->GetComponentInChildren<T>(true)) return t;
  return nullptr;
}

// The scenes a run loads, in order, and the match ends it hears.
struct Watch {
  std::vector<std::string> loaded;
  int gameEnds = 0;
  void OnLoaded(engine::Scene& scene, engine::LoadSceneMode) { loaded.push_back(scene.Name()); }
  void OnGameEnd(const Kelvash::Level::GameEndEvent&) { ++gameEnds; }
};

class GameLoop : public ::testing::Test {
 protected:
  static constexpr int kSwitchFrames = 600;  // 12 s: a switch takes a few frames
  static constexpr int kResultFrames = 750;  // 15 s: 2 s + 1.5 s + the 2.5 s count-up, and some

  /// Steps until `done` holds; false after `frames` frames.
  static bool StepUntil(testing_support::HeadlessGame& game, int frames, const std::function<bool()>& done) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      game.Step();
    }
    return done();
  }
  /// Clicks a button the player can see and reach.
  static void Press(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy()) << button->GetGameObject().Path();
    ASSERT_TRUE(button->Interactable()) << button->GetGameObject().Path();
    button->Click();
  }
  static bool IsLevel(testing_support::HeadlessGame& game, const std::string& name) {
    const auto& levels = game.Service<Kelvash::Game::GameManager>().LevelNames();
    return std::find(levels.begin(), levels.end(), name) != levels.end();
  }
  static std::vector<std::string> Levels(testing_support::HeadlessGame& game, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names)
      if (IsLevel(game, n)) out.push_back(n);
    return out;
  }
  /// Waits for the switch to end on a level whose match has handed over.
  static LevelController* WaitForMatch(testing_support::HeadlessGame& game) {
    LevelController* controller = nullptr;
    auto& loading = game.Service<Kelvash::Loading::LoadingManager>();
    StepUntil(game, kSwitchFrames, [&] {
      engine::Scene* active = game.GetEngine().Scenes().GetActiveScene();
      controller = loading.IsLoading() ? nullptr : FindIn<LevelController>(active);
      return controller && controller->IsStarted();
    });
    return controller;
  }
  /// Deals `victims` a blow from `source` through their health until the match is decided.
  static void KillUntilDecided(testing_support::HeadlessGame& game, LevelController& controller,
                               const std::function<std::vector<CharacterUnit*>()>& victims, CharacterUnit* source) {
    StepUntil(game, 250, [&] {
      if (controller.IsFinish()) return true;
      for (CharacterUnit* victim : victims())
        if (HealthAbility* health = victim ? victim->GetAbility<HealthAbility>() : nullptr) {
          Damage blow;
          blow.SourcePosition = source ? source->Position() : victim->Position();
          blow.DamageValue = 100000.0f;
          blow.Source = source;
          health->Damage(blow);
        }
      return controller.IsFinish();
    });
  }
  static ResultFinalWindow* WaitForFinalWindow(testing_support::HeadlessGame& game) {
    ResultFinalWindow* window = nullptr;
    StepUntil(game, kResultFrames, [&] {
      window = FindIn<ResultFinalWindow>(game.GetEngine().Scenes().GetActiveScene());
      return window && window->StartLevelButton && window->StartLevelButton->GetGameObject().ActiveInHierarchy();
    });
    return window;
  }
};

TEST_F(GameLoop, MenuPlayLevelRewardNextLevelMenuAndPlayAgainAndTheBalanceOutlivesTheRun) {
  const fs::path data = testing_support::HeadlessGame::FreshDataDir("loop");
  int balance = 0;
  {
    testing_support::HeadlessGame game(data);
    Watch watch;
    game.GetEngine().Scenes().SceneLoaded.Add<&Watch::OnLoaded>(&watch);
    auto& events = game.Service<EventManager>();
    events.Subscribe<Kelvash::Level::GameEndEvent, &Watch::OnGameEnd>(&watch);
    auto& currency = game.Service<Kelvash::Currency::CurrencyManager>();
    const int start = currency.SoftMoney();

    game.LoadScene("MainScene");
    game.Step(5);
    auto* play = FindIn<Kelvash::Buttons::PlayButton>(game.GetEngine().Scenes().GetActiveScene());
    ASSERT_NE(play, nullptr);
    Press(play->Widget());
    game.Step();
    ASSERT_TRUE(play->GetGameObject().ActiveInHierarchy()) << "the menu is still up for the second press";
    Press(play->Widget());

    // One transition, one level, and the menu gone.
    LevelController* controller = WaitForMatch(game);
    ASSERT_NE(controller, nullptr) << "no level started";
    const std::vector<std::string> firstLevels = Levels(game, watch.loaded);
    ASSERT_EQ(firstLevels.size(), 1u) << "the second press loaded another level";
    EXPECT_EQ(std::count(watch.loaded.begin(), watch.loaded.end(), "LoadingScene"), 1);
    EXPECT_EQ(game.GetEngine().Scenes().GetSceneByName("MainScene"), nullptr);

    // Won: every bot killed by the player's blows.
    CharacterUnit* player = controller->Player();
    ASSERT_NE(player, nullptr);
    KillUntilDecided(game, *controller, [&] { return controller->Characters(); }, player);
    ASSERT_TRUE(controller->IsFinish()) << "the match was not decided";
    EXPECT_EQ(watch.gameEnds, 1);
    ASSERT_TRUE(StepUntil(game, 10, [&] { return currency.SoftMoney() > start; })) << "no reward was paid";
    const int afterWin = currency.SoftMoney();

    ResultFinalWindow* window = WaitForFinalWindow(game);
    ASSERT_NE(window, nullptr) << "the final window never offered the next level";
    ASSERT_NE(window->SoftCountText, nullptr);
    EXPECT_EQ(window->SoftCountText->GetText(), std::to_string(afterWin)) << "the balance shown";
    ASSERT_TRUE(window->SoftPanel && window->SoftPanel->CountText);
    EXPECT_EQ(window->SoftPanel->CountText->GetText(), std::to_string(afterWin - start)) << "the reward counted up";
    EXPECT_TRUE(window->MainMenuButton->GetGameObject().ActiveInHierarchy());

    // Next level: another one from the bag, loaded once although pressed twice.
    Press(window->StartLevelButton);
    game.Step();
    window->StartLevelButton->Click();
    watch.loaded.clear();
    controller = WaitForMatch(game);
    ASSERT_NE(controller, nullptr) << "the next level did not start";
    const std::vector<std::string> secondLevels = Levels(game, watch.loaded);
    ASSERT_EQ(secondLevels.size(), 1u);
    EXPECT_NE(secondLevels[0], firstLevels[0]) << "the bag gave the same level twice in a cycle";

    // Lost: the player's fighter killed by a bot; a loss pays too.
    player = controller->Player();
    ASSERT_FALSE(controller->Characters().empty());
    CharacterUnit* bot = controller->Characters().front();
    KillUntilDecided(game, *controller, [&] { return std::vector<CharacterUnit*>{controller->Player()}; }, bot);
    ASSERT_TRUE(controller->IsFinish());
    EXPECT_EQ(watch.gameEnds, 2);
    ASSERT_TRUE(StepUntil(game, 10, [&] { return currency.SoftMoney() > afterWin; })) << "the loss paid nothing";

    window = WaitForFinalWindow(game);
    ASSERT_NE(window, nullptr);
    watch.loaded.clear();
    Press(window->MainMenuButton);
    ASSERT_TRUE(StepUntil(game, kSwitchFrames, [&] {
      engine::Scene* active = game.GetEngine().Scenes().GetActiveScene();
      return active && active->Name() == "MainScene" && !game.Service<Kelvash::Loading::LoadingManager>().IsLoading();
    })) << "the menus did not come back";
    EXPECT_TRUE(Levels(game, watch.loaded).empty());
    EXPECT_EQ(game.GetEngine().Scenes().GetSceneByName(secondLevels[0]), nullptr) << "the level was left loaded";

    // Round again: the fresh menu's Play starts a third level.
    game.Step(5);
    play = FindIn<Kelvash::Buttons::PlayButton>(game.GetEngine().Scenes().GetActiveScene());
    ASSERT_NE(play, nullptr);
    Press(play->Widget());
    controller = WaitForMatch(game);
    ASSERT_NE(controller, nullptr) << "Play did not start a level the second time";
    const std::vector<std::string> thirdLevels = Levels(game, watch.loaded);
    ASSERT_EQ(thirdLevels.size(), 1u);
    EXPECT_NE(thirdLevels[0], firstLevels[0]);
    EXPECT_NE(thirdLevels[0], secondLevels[0]);

    // The outcome lines are logged at error level by design; nothing else may be.
    for (const engine::LogEntry& entry : game.Logs().Entries())
      if (entry.message.find("You Win!!!") == std::string::npos && entry.message.find("You Lose!!!") == std::string::npos)
        EXPECT_LT(entry.level, engine::LogLevel::Error) << entry.message;

    balance = currency.SoftMoney();
    game.Step(3);  // the save store writes at the next frame
    events.Unsubscribe<Kelvash::Level::GameEndEvent, &Watch::OnGameEnd>(&watch);
    game.GetEngine().Scenes().SceneLoaded.Remove<&Watch::OnLoaded>(&watch);
  }
  testing_support::HeadlessGame again(data);
  EXPECT_EQ(again.Service<Kelvash::Currency::CurrencyManager>().SoftMoney(), balance);
}

}  // namespace
