/*
 * Chooses a level name and hands it to the LoadingManager, which does the actual switch. Random
 * picks are remembered in _sceneUsedLevels; a valid selected number bypasses that list.
 */
#include "game/shell/GameManager.h"

#include <algorithm>
#include <iterator>

#include "game/shell/LevelRotation.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/RandUtils.h"

namespace Kelvash::Game {

GameManager::GameManager(Loading::LoadingManager& loadingManager)
    : _loadingManager(loadingManager),
      _sceneNameLevels(std::begin(kLevelRotation), std::end(kLevelRotation)) {}

void GameManager::StartRandomLevel() {
  std::vector<std::string> candidates;
  for (const std::string& level : _sceneNameLevels)
    if (std::find(_sceneUsedLevels.begin(), _sceneUsedLevels.end(), level) == _sceneUsedLevels.end())
      candidates.push_back(level);
  // With ten levels, the eleventh random start draws from all ten again, so the level just played
  // can come up twice in a row.
  if (candidates.empty()) {
    candidates = _sceneNameLevels;
    _sceneUsedLevels.clear();
  }
  std::string picked = Utils::RandUtils::GetRandomObject(candidates);
  _sceneUsedLevels.push_back(picked);
  // A refused switch (another one runs) plays nothing, so it uses up no level.
  if (!_loadingManager.Loading(picked)) _sceneUsedLevels.pop_back();
}

void GameManager::StartSelectedLevel() {
  // The number is a zero-based index: 0 loads "location1", while 10 or -1 falls back to a random
  // level.
  if (_selectedLevelNum >= 0 && _selectedLevelNum < static_cast<int>(_sceneNameLevels.size()))
    _loadingManager.Loading(_sceneNameLevels[static_cast<size_t>(_selectedLevelNum)]);
  else
    StartRandomLevel();
}

void GameManager::MainMenu() { _loadingManager.LoadingMainScene(); }

}  // namespace Kelvash::Game
