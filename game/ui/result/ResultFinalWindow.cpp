/*
 * Plays the reward count-up after a match and then hands the player on to the next level or the
 * main menu. Inject looks up the services and attaches the button handlers. Open resets the
 * display, takes one copy of the level's reward and queues the steps on a single tween sequence,
 * whose last callback reveals the buttons. Those steps run after Open has returned, so they work
 * from captured copies and pointers. Both button handlers share the flag _isButtonUp, which
 * ResetUI clears.
 */
#include "game/ui/result/ResultFinalWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/shell/TweenSequenceUtils.h"
#include "game/ui/result/CharGloveMenu.h"
#include "game/ui/result/LevelReward.h"
#include "game/ui/result/RewardPanel.h"

namespace Kelvash::UI::Game {

namespace {
const engine::Vec4 kCounterGreen{0.37f, 0.88f, 0.42f, 1.0f};

// Replaces just the first marker: "Place {0}" with "2" gives "Place 2". A pattern without the
// marker comes back unchanged. The 3 is the marker's length.
std::string Format(const std::string& pattern, const std::string& value) {
  std::string out = pattern;
  if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
  return out;
}
}  // namespace

void ResultFinalWindow::Awake() { WireButtons(); }

void ResultFinalWindow::WireButtons() {
  // Awake and Inject both call this, and _listening lets the first successful call do the work for
  // good. While a button is missing the flag stays false, so a later call can still attach the
  // handlers.
  if (_listening || !StartLevelButton || !MainMenuButton) return;
  // Editor listeners go; only the window's own handlers remain.
  StartLevelButton->OnClick().RemoveAllListeners();
  StartLevelButton->OnClick().AddListener<&ResultFinalWindow::OnStartLevelButton>(this);
  MainMenuButton->OnClick().RemoveAllListeners();
  MainMenuButton->OnClick().AddListener<&ResultFinalWindow::OnMainMenuButton>(this);
  _listening = true;
}

void ResultFinalWindow::Inject(Core::ServiceScope& scope) {
  WireButtons();
  _eventManager = scope.TryResolve<EventManager>();
  _gameManager = scope.TryResolve<Kelvash::Game::GameManager>();
  _levelTotalsManager = scope.TryResolve<ILevelRewardSource>();
  _currencyManager = scope.TryResolve<Currency::CurrencyManager>();
}

void ResultFinalWindow::ResetUI() {
  // The lines start hidden because ShowLine turns each one on just before its count begins.
  for (engine::GameObject* g : {EliminationsObj, PlacementObj, StarWeaponObj})
    if (g) g->SetActive(false);
  for (engine::Button* b : {StartLevelButton, MainMenuButton})
    if (b) b->GetGameObject().SetActive(false);
  if (SoftPanel) {
    SoftPanel->UpdateCount("0");
    if (SoftPanel->CountText) {
      // A finished run leaves the counter green and at 1.4 scale, so both are put back before the
      // next one.
      SoftPanel->CountText->GetTransform().SetLocalScale(engine::Vec3(1.0f));
      SoftPanel->CountText->SetColor(engine::Vec4(1.0f));
    }
  }
  _isButtonUp = false;
}

void ResultFinalWindow::ShowLine(engine::GameObject* line, engine::Text* text, const char* key,
                                 const std::string& value) {
  if (line) line->SetActive(true);
  if (text) text->SetText(Format(LocalizationWrapper::GetLoc(key), value));
}

// Queues one count between two running totals, with the counter growing to double size alongside
// it. Unless growOnly is set, a 0.1 s shrink back to normal follows, so that the next count can
// grow again.
void ResultFinalWindow::AppendCount(int from, int to, bool growOnly) {
  RewardPanel* panel = SoftPanel;
  _seq.Append(engine::Tweens::Value(from, to, COUNT_SECONDS, [panel](int v) {
    if (panel) panel->UpdateCount(std::to_string(v));
  }));
  if (!panel || !panel->CountText) {
    // Stands in for the 0.1 s shrink, so the timing is the same without a counter text.
    if (!growOnly) _seq.AppendInterval(0.1f);
    return;
  }
  engine::Transform& counter = panel->CountText->GetTransform();
  _seq.Join(engine::Tweens::Scale(counter, 2.0f, COUNT_SECONDS));
  if (!growOnly) _seq.Append(engine::Tweens::Scale(counter, 1.0f, 0.1f));
}

void ResultFinalWindow::Open() {
  GetGameObject().SetActive(true);
  ResetUI();
  if (!_currencyManager) {
    // Nothing to count, but the player must never be left without a way on.
    engine::Log::Error("The result window has no currency to show", this);
    for (engine::Button* b : {MainMenuButton, StartLevelButton})
      if (b) b->GetGameObject().SetActive(true);
    return;
  }
  LevelReward reward;
  if (_levelTotalsManager)
    reward = _levelTotalsManager->GetReward();
  else
    engine::Log::Error("The result window has no level totals; the reward shows as 0", this);
  if (CharGloveMenu) CharGloveMenu->SetGloves(reward.IdWeapon);

  _seq = Utils::TweenSequenceUtils::ReplaceSequence(_seq, *this, true, false);
  Currency::CurrencyManager* currency = _currencyManager;
  // These are running totals of the reward, not the kill count or the place. Rewards of 40 for
  // kills, 25 for place and 15 for the weapon count 0 to 40, 40 to 65 and 65 to 80.
  const int kills = reward.RewardKills;
  const int place = reward.RewardKills + reward.RewardPlace;
  _seq.AppendCallback([this, reward, currency] {
    ShowLine(EliminationsObj, EliminationsText, ELIMINATIONS_TEXT, std::to_string(reward.CountKills));
    // The subtraction treats the reward as already paid into the balance: with 580 held and 80
    // earned, the text starts at 500.
    if (SoftCountText)
      SoftCountText->SetText(std::to_string(currency->SoftMoney() - reward.RewardWeapon - reward.RewardKills -
                                            reward.RewardPlace));
  });
  AppendCount(0, kills, false);
  // Place is zero-based, so 0 is shown as 1.
  _seq.AppendCallback(
      [this, reward] { ShowLine(PlacementObj, PlacementText, PLACEMENT_TEXT, std::to_string(reward.Place + 1)); });
  AppendCount(kills, place, false);
  // The weapon id is first put into the key pattern, that key is looked up for the localized name,
  // and ShowLine then puts the name into the line's own text.
  _seq.AppendCallback([this, reward] {
    ShowLine(StarWeaponObj, StarWeaponText, WEAPON_TEXT,
             LocalizationWrapper::GetLoc(Format(GLOVE_TEXT, reward.IdWeapon)));
  });
  // Here growOnly leaves the counter at double size, from which the last scale step settles it at
  // 1.4.
  AppendCount(place, reward.FinalReward(), true);
  if (SoftPanel && SoftPanel->CountText) {
    engine::Text* counter = SoftPanel->CountText;
    _seq.Append(engine::Tweens::Color([counter] { return counter->Color(); },
                                      [counter](engine::Vec4 c) { counter->SetColor(c); }, kCounterGreen, 0.3f));
    _seq.Append(engine::Tweens::Scale(counter->GetTransform(), 1.4f, 0.5f));
  } else {
    // Equals the 0.3 s colour change plus the 0.5 s scale, so the buttons appear after 2.5 s
    // either way.
    _seq.AppendInterval(0.8f);
  }
  _seq.AppendCallback([this, currency] {
    if (SoftCountText) SoftCountText->SetText(std::to_string(currency->SoftMoney()));
    for (engine::Button* b : {MainMenuButton, StartLevelButton})
      if (b) b->GetGameObject().SetActive(true);
  });
}

void ResultFinalWindow::Close() { GetGameObject().SetActive(false); }

void ResultFinalWindow::OnStartLevelButton() {
  if (_isButtonUp) return;
  // Set before the call, so a second press of either button is ignored until ResetUI runs.
  _isButtonUp = true;
  if (_gameManager) _gameManager->StartNewLevel();
}

void ResultFinalWindow::OnMainMenuButton() {
  if (_isButtonUp) return;
  _isButtonUp = true;
  if (_gameManager) _gameManager->MainMenu();
}

// The queued callbacks hold this window and its counter by raw pointer, so the sequence is reset
// as soon as the window is disabled.
void ResultFinalWindow::OnDisable() { Utils::TweenSequenceUtils::ResetSequence(_seq, true, false); }

}  // namespace Kelvash::UI::Game
