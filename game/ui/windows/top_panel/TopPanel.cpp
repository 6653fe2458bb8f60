/*
 * Turns three kinds of event into updates of the header and the balance text. Injection finds the
 * event bus, the currency manager and the windows config; enabling subscribes, while disabling or
 * destroying unsubscribes, with one flag keeping the two paired. Opening a screen stores the key
 * of its title, and the text is made from that key, so a language change can redraw the title
 * without knowing which screen is open.
 */
#include "game/ui/windows/top_panel/TopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/LocalizationUpdateEvent.h"
#include "game/core/events/OpenScreenMainSceneEvent.h"
#include "game/core/events/SoftMoneyUpdateEvent.h"
#include "game/progression/currency/CurrencyManager.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/ui/BaseMainSceneScreen.h"
#include "game/ui/MainSceneScreensConfig.h"

namespace Kelvash::UI {

using MainSceneScreen::OpenScreenMainSceneEvent;

void TopPanel::Inject(Core::ServiceScope& scope) {
  _eventManager = scope.TryResolve<EventManager>();
  _currencyManager = scope.TryResolve<Currency::CurrencyManager>();
  _windowsConfig = scope.TryResolve<MainSceneScreen::MainSceneScreensConfig>();
  // An OnEnable that ran before injection returned early for want of a bus, so it is repeated
  // here; `_subscribed` keeps a repeat from subscribing twice.
  if (IsActiveAndEnabled()) OnEnable();
}

void TopPanel::OnEnable() {
  if (!_eventManager || _subscribed) return;
  _eventManager->Subscribe<OpenScreenMainSceneEvent, &TopPanel::OnOpenScreenMainScene>(this);
  _eventManager->Subscribe<Currency::SoftMoneyUpdateEvent, &TopPanel::OnUpdateSoftMoney>(this);
  _eventManager->Subscribe<LocalizationUpdateEvent, &TopPanel::OnLocalizationUpdateEvent>(this);
  _subscribed = true;
}

void TopPanel::OnDisable() { Unsubscribe(); }
void TopPanel::OnDestroy() { Unsubscribe(); }

// Runs from both OnDisable and OnDestroy; the cleared flag makes the second call do nothing.
void TopPanel::Unsubscribe() {
  if (!_subscribed || !_eventManager) return;
  _eventManager->Unsubscribe<OpenScreenMainSceneEvent, &TopPanel::OnOpenScreenMainScene>(this);
  _eventManager->Unsubscribe<Currency::SoftMoneyUpdateEvent, &TopPanel::OnUpdateSoftMoney>(this);
  _eventManager->Unsubscribe<LocalizationUpdateEvent, &TopPanel::OnLocalizationUpdateEvent>(this);
  _subscribed = false;
}

void TopPanel::Start() { OnUpdateSoftMoney(); }

void TopPanel::OnUpdateSoftMoney() {
  if (SoftMoneyText) SoftMoneyText->SetText(std::to_string(_currencyManager ? _currencyManager->SoftMoney() : 0));
}

void TopPanel::OnOpenScreenMainScene(const OpenScreenMainSceneEvent& e) {
  if (!e.Screen) return;
  MainSceneScreen::MainSceneScreenType type = e.Screen->Type();
  if (HeaderObj) HeaderObj->SetActive(type != MainSceneScreen::MainSceneScreenType::MainMenu);
  // Cleared before the search, so a type with no entry, or a null config, blanks the title instead
  // of keeping the previous screen's.
  _headerLocKey.reset();
  if (_windowsConfig)
    for (const auto& entry : _windowsConfig->WindowsNames)
      if (entry.Type == type) {
        _headerLocKey = entry.NameLocal;
        break;
      }
  ChangeHeader();
}

void TopPanel::SetHeader(const std::string& headerKey) {
  _headerLocKey = headerKey;
  ChangeHeader();
}

void TopPanel::ChangeHeader() {
  if (!HeaderText) return;
  // A missing key and an empty one both blank the text without a localization lookup.
  if (!_headerLocKey || _headerLocKey->empty()) HeaderText->SetText(std::string());
  else HeaderText->SetText(LocalizationWrapper::GetLoc(*_headerLocKey));
}

void TopPanel::OnLocalizationUpdateEvent() { ChangeHeader(); }

}  // namespace Kelvash::UI
