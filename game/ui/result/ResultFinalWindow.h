#pragma once
// The final result window: counts the level's reward up line by line (eliminations,
// place, best weapon; 2.5 s in all), shows the new balance, then offers the next
// level or the menus. Only the first press of either button counts.
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "game/core/di/ContainerHooks.h"

class EventManager;
class RewardPanel;
class CharGloveMenu;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Kelvash::Game {
class GameManager;
}
namespace Kelvash::Currency {
class CurrencyManager;
}

namespace Kelvash::UI::Game {

class ILevelRewardSource;

class ResultFinalWindow final : public engine::Component, public Core::IInjectable {
 public:
  static constexpr const char* GLOVE_TEXT = "Glove.{0}.Name";
  static constexpr const char* ELIMINATIONS_TEXT = "Window.Result.Eliminations";
  static constexpr const char* PLACEMENT_TEXT = "Window.Result.Placement";
  static constexpr const char* WEAPON_TEXT = "Window.Result.BestWeapon";
  /// Seconds of each count (and of the counter's growth alongside it).
  static constexpr float COUNT_SECONDS = 0.5f;

  engine::Button* StartLevelButton = nullptr;
  engine::Button* MainMenuButton = nullptr;
  engine::GameObject* EliminationsObj = nullptr;
  engine::Text* EliminationsText = nullptr;
  engine::GameObject* PlacementObj = nullptr;
  engine::Text* PlacementText = nullptr;
  engine::GameObject* StarWeaponObj = nullptr;
  engine::Text* StarWeaponText = nullptr;
  RewardPanel* SoftPanel = nullptr;
  ::CharGloveMenu* CharGloveMenu = nullptr;
  engine::Text* SoftCountText = nullptr;

  void Inject(Core::ServiceScope& scope) override;
  void Open();
  void Close();
  void ResetUI();
  void OnStartLevelButton();
  void OnMainMenuButton();

  bool ButtonUp() const { return _isButtonUp; }
  const engine::Sequence& CountUp() const { return _seq; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void WireButtons();
  void ShowLine(engine::GameObject* line, engine::Text* text, const char* key, const std::string& value);
  void AppendCount(int from, int to, bool growOnly);

  EventManager* _eventManager = nullptr;
  Kelvash::Game::GameManager* _gameManager = nullptr;
  ILevelRewardSource* _levelTotalsManager = nullptr;
  Currency::CurrencyManager* _currencyManager = nullptr;
  engine::Sequence _seq;
  bool _isButtonUp = false;
  bool _listening = false;
};

}  // namespace Kelvash::UI::Game
