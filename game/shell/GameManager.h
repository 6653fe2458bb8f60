#pragma once
// Knows the ten level scenes and picks the next one: from a shuffle bag (no level
// again until every level has been played once in this cycle) or by number.
// Nothing is saved: the bag starts empty on every run.
#include <string>
#include <vector>

namespace Kelvash::Loading {
class LoadingManager;
}

namespace Kelvash::Game {

class GameManager {
 public:
  explicit GameManager(Loading::LoadingManager& loadingManager);

  const std::vector<std::string>& LevelNames() const { return _sceneNameLevels; }
  /// Levels already picked in this cycle, in order of picking.
  const std::vector<std::string>& UsedLevels() const { return _sceneUsedLevels; }
  int SelectedLevelNum() const { return _selectedLevelNum; }

  /// Picks a level not yet played in this cycle (a new cycle once all were) and loads it.
  void StartRandomLevel();
  void StartNewLevel() { StartRandomLevel(); }
  void SelectLevel(int num) { _selectedLevelNum = num; }
  /// Loads the selected level when its number is valid (the bag is left alone),
  /// else StartRandomLevel().
  void StartSelectedLevel();
  void MainMenu();

 private:
  Loading::LoadingManager& _loadingManager;
  std::vector<std::string> _sceneNameLevels;
  std::vector<std::string> _sceneUsedLevels;
  int _selectedLevelNum = 0;
};

}  // namespace Kelvash::Game
