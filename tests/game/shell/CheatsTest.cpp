/*
 * Checks two developer tools: the level list that feeds GameManager, and the component that hides
 * controls unless cheats are on. Both get their services through Inject() with a ServiceScope,
 * which has to be filled beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "game/core/di/ServiceScope.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/cheats/CheatsOnly.h"
#include "game/shell/cheats/LevelSelectCheat.h"
#include "tests/support/TestWorld.h"

namespace {

using Kelvash::Cheats::CheatsOnly;
using Kelvash::Cheats::DebugCheats;

class CheatsTest : public ::testing::Test {
 protected:
  // game is built on loading and loading on world, so the members must keep this order.
  CheatsTest() : loading(world.Scenes(), world.GetEngine().Routines()), game(loading), scope("MainScene") {
    scope.BindInstance(game);
  }
  // A switch may still run: the engine's routines end before the loader that started them.
  ~CheatsTest() override { world.GetEngine().Shutdown(); }
  testing_support::TestWorld world;
  Kelvash::Loading::LoadingManager loading;
  Kelvash::Game::GameManager game;
  Kelvash::Core::ServiceScope scope;
};

TEST_F(CheatsTest, TheLevelListHoldsEveryLevelThenRandomAndItsChoiceBecomesTheSelectedNumber) {
  // A number other than 0, so that the 0 below proves the list made the choice.
  game.SelectLevel(7);
  engine::GameObject& g = world.Spawn("LevelCheat");
  auto& dropdown = g.AddComponent<engine::Dropdown>();
  dropdown.AddOption("stale entry from the editor");
  g.AddComponent<LevelSelectCheat>().Inject(scope);
  world.Step();

  std::vector<std::string> expected = game.LevelNames();
  expected.push_back("---Random");
  EXPECT_EQ(dropdown.Options(), expected);
  EXPECT_EQ(dropdown.Value(), 0);
  EXPECT_EQ(game.SelectedLevelNum(), 0);  // heard through the listener, not left at 7

  dropdown.SetValue(9);
  EXPECT_EQ(game.SelectedLevelNum(), 9);
  dropdown.SetValue(10);
  EXPECT_EQ(game.SelectedLevelNum(), 10);
  // Value 10 is the added last entry, so starting it draws one level and marks it as used.
  game.StartSelectedLevel();
  EXPECT_EQ(game.UsedLevels().size(), 1u);  // "---Random" plays from the bag
}

TEST_F(CheatsTest, DeveloperControlsExistOnlyWhenCheatsAreOn) {
  struct Case {
    const char* name;
    bool bound, enabled, shown;
  };
  const Case cases[] = {{"no setting", false, false, false}, {"off", true, false, false}, {"on", true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scope for each case keeps an earlier binding from leaking in. Without a binding the
    // setting counts as off.
    Kelvash::Core::ServiceScope local("MainScene");
    DebugCheats cheats{c.enabled};
    if (c.bound) local.BindInstance(cheats);
    engine::GameObject& g = world.Spawn("CheatPanel");
    g.AddComponent<CheatsOnly>().Inject(local);
    // Read without stepping the world: Inject() alone has to settle visibility.
    EXPECT_EQ(g.ActiveSelf(), c.shown);
  }
}

}  // namespace
