/*
 * Fills the wardrobe one part at a time. The Open overloads lead to OpenSkin, which stores the
 * part, repaints the tabs and hands the part's skins to SettingSkinPanels; that splits them into
 * lists, and SettingPanel puts each list on reused panels whose clicks return through ChoseSkin.
 * _typeOpen is shared by all of these: it is the part that clicks act on, and also the test that
 * skips rebuilding a tab already open. To refresh the same part, it must be reset to None or
 * isForse passed.
 */
#include "game/ui/windows/skins/SkinsWindow.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/CloneObject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/ChangePlayerSkinEvent.h"
#include "game/core/events/NewSkinOpenedEvent.h"
#include "game/core/events/ShowActiveSkinEvent.h"
#include "game/progression/player/PlayerManager.h"
#include "game/progression/shop/ShopManager.h"
#include "game/progression/skins/SkinsManager.h"
#include "game/shell/LocalizationWrapper.h"
#include "game/ui/windows/shop/ConfirmSkinPanel.h"
#include "game/ui/windows/skins/SkinPanel.h"

namespace Kelvash::UI::Skin {

using Skins::TypeSkin;

namespace {

void Show(engine::GameObject* g, bool show) {
  if (g) g->SetActive(show);
}

// A translated pattern with one placeholder; a broken translation shows as written.
std::string FormatOne(const std::string& pattern, int value) {
  try {
    // "Buy for {}" with 250 gives "Buy for 250". A pattern with two placeholders throws, as there
    // is one value, and is returned unformatted.
    return fmt::format(fmt::runtime(pattern), value);
  } catch (const fmt::format_error&) {
    return pattern;
  }
}

}  // namespace

void SkinsWindow::OnInject(Core::ServiceScope& scope) {
  _eventManager = scope.TryResolve<EventManager>();
  _skinsManager = scope.TryResolve<Skins::SkinsManager>();
  _playerManager = scope.TryResolve<Player::PlayerManager>();
  _shopManager = scope.TryResolve<Kelvash::Shop::ShopManager>();
}

void SkinsWindow::Awake() {
  for (ButtonSkin& tab : ButtonSkins) {
    if (!tab.Button) continue;
    // Copied so that the lambda holds its own value; a captured reference to the loop variable
    // would dangle by the time of the click.
    TypeSkin type = tab.TypeSkin;
    tab.Button->OnClick().RemoveAllListeners();
    tab.Button->OnClick().AddListener(engine::Delegate<void()>::FromLambda(
        this, "SkinsWindow::OpenSkin " + std::to_string(static_cast<int>(type)),
        [this, type] { OpenSkin(type, std::string(), false); }));
  }
  if (BuySkinBtn) {
    BuySkinBtn->OnClick().RemoveAllListeners();
    BuySkinBtn->OnClick().AddListener<&SkinsWindow::OnShopSkin>(this);
  }
  if (UndressButton) {
    UndressButton->OnClick().RemoveAllListeners();
    UndressButton->OnClick().AddListener<&SkinsWindow::OnUndress>(this);
  }
}

void SkinsWindow::OnEnable() {
  // With no part open, the next OpenSkin rebuilds its lists even for the part shown last time.
  _typeOpen = TypeSkin::None;
  if (_eventManager && !_subscribed) {
    _eventManager->Subscribe<Skins::NewSkinOpenedEvent, &SkinsWindow::OnNewSkinOpened>(this);
    _subscribed = true;
  }
}

void SkinsWindow::OnDisable() { Unsubscribe(); }
void SkinsWindow::OnDestroy() { Unsubscribe(); }

void SkinsWindow::Unsubscribe() {
  // Both OnDisable and OnDestroy come here; the flag turns the second call into a no-op.
  if (!_subscribed || !_eventManager) return;
  _eventManager->Unsubscribe<Skins::NewSkinOpenedEvent, &SkinsWindow::OnNewSkinOpened>(this);
  _subscribed = false;
}

void SkinsWindow::Open() {
  BaseMainSceneScreen::Open();
  Open(std::string());
}

void SkinsWindow::Open(const std::any& param) {
  // The pointer form of any_cast gives null for another type instead of throwing, so a parameter
  // that is not a std::string opens the window as if none was given.
  if (const std::string* id = std::any_cast<std::string>(&param)) {
    BaseMainSceneScreen::Open();
    Open(*id);
  } else {
    Open();
  }
}

void SkinsWindow::Open(const std::string& idActiveSkin) {
  if (HeaderButtonScrollRect) HeaderButtonScrollRect->SetHorizontalNormalizedPosition(0.0f);
  // No entry has been clicked yet, so both purchase controls start hidden; ChoseSkin brings back
  // the one that fits.
  if (BuySkinBtn) Show(&BuySkinBtn->GetGameObject(), false);
  Show(ShopButton, false);
  if (ConfirmSkinPanel) ConfirmSkinPanel->Close();
  if (idActiveSkin.empty()) OpenSkin(TypeSkin::Body, std::string(), false);
  if (_skinsManager && _skinsManager->ExistsSkin(idActiveSkin))
    OpenSkin(_skinsManager->GetSkinType(idActiveSkin), idActiveSkin, false);
  else
    OpenSkin(TypeSkin::Body, std::string(), false);
}

void SkinsWindow::SetTabLook(engine::Button* tab, bool active) {
  if (!tab) return;
  auto* image = dynamic_cast<engine::Image*>(tab->TargetGraphic());
  if (!image) return;
  const engine::SpritePtr& sprite = active ? ActiveButtonImage : UnactiveButtonImage;
  // The shape is optional: without a sprite the tab keeps its picture and the colour alone marks
  // it.
  if (sprite) image->SetSprite(sprite);
  image->SetColor(active ? ActiveButtonColor : UnactiveButtonColor);
}

void SkinsWindow::OpenSkin(TypeSkin type, const std::string& idActiveSkin, bool isForse) {
  // A click on the open tab changes nothing. isForse gets past this when the part is the same but
  // what is worn on it has changed.
  if (type == _typeOpen && !isForse) return;
  for (ButtonSkin& tab : ButtonSkins) SetTabLook(tab.Button, false);
  if (_eventManager) _eventManager->Send(Skins::ShowActiveSkinEvent());
  // Must be set before the lists are filled: SettingSkinPanels takes the take-off entry from it,
  // and SettingPanel the worn mark.
  _typeOpen = type;
  for (ButtonSkin& tab : ButtonSkins)
    if (tab.TypeSkin == type) SetTabLook(tab.Button, true);
  // A required part cannot be taken off.
  if (UndressButton && _skinsManager) Show(&UndressButton->GetGameObject(), !IsRequired(type));
  if (_skinsManager) SettingSkinPanels(_skinsManager->GetSkins(type), idActiveSkin);
}

bool SkinsWindow::IsRequired(TypeSkin type) const {
  // Reads _skinsManager without a check, so callers must have made sure that it is set.
  const auto& required = _skinsManager->RequiredSkinTypes();
  return std::find(required.begin(), required.end(), type) != required.end();
}

void SkinsWindow::ShowSection(engine::GameObject* header, engine::GameObject* content, bool show) {
  Show(header, show);
  Show(content, show);
}

void SkinsWindow::SettingSkinPanels(const std::vector<const Skins::BaseSkinData*>& skins,
                                    const std::string& idActiveSkin) {
  _activeSkinPanel = nullptr;
  std::vector<const Skins::BaseSkinData*> owned, inShop, forBuy;
  if (!IsRequired(_typeOpen)) {
    // Kept in a member because the list holds pointers, and this entry has to outlive the filling
    // of the panels.
    _emptySkin = _skinsManager->GetEmptySkin(_typeOpen);
    owned.push_back(&_emptySkin);
  }
  for (const Skins::BaseSkinData* skin : skins) {
    if (!skin) continue;
    // The first match decides: an owned skin is listed as owned even if the shop also offers it. A
    // skin that fits none of the three tests is not listed, and without a shop manager only owned
    // ones are.
    if (_skinsManager->IsSkinOpen(skin->IdSkin)) owned.push_back(skin);
    else if (_shopManager && _shopManager->IsSkinInShop(skin->IdSkin)) inShop.push_back(skin);
    else if (_shopManager && _shopManager->IsSkinForBuyWardrobe(skin->IdSkin)) forBuy.push_back(skin);
  }
  ShowSection(OpenHeader, HeaderContent, !owned.empty());
  if (!owned.empty()) SettingPanel(HeaderSkinPanels, owned, idActiveSkin);
  ShowSection(ShopHeader, ShopContent, !inShop.empty());
  if (!inShop.empty()) SettingPanel(ShopSkinPanels, inShop, idActiveSkin);
  ShowSection(GetHeader, GetContent, !forBuy.empty());
  if (!forBuy.empty()) SettingPanel(GetSkinPanels, forBuy, idActiveSkin);
  ShowSection(CloseHeader, CloseContent, false);

  engine::LayoutController::ForceUpdate();
  if (ContentSizeFitter) {
    ContentSizeFitter->SetEnabled(false);
    ContentSizeFitter->SetEnabled(true);
    // The second pass lays out again whatever switching the fitter off and on has changed.
    engine::LayoutController::ForceUpdate();
  }
}

void SkinsWindow::SettingPanel(std::vector<SkinPanel*>& panels, std::vector<const Skins::BaseSkinData*> skins,
                               const std::string& idActiveSkin) {
  // The list was passed by value, so sorting leaves the caller's order alone; being stable, it
  // keeps entries that compare equal in the order they came.
  std::stable_sort(skins.begin(), skins.end(),
                   [](const Skins::BaseSkinData* a, const Skins::BaseSkinData* b) { return a->CompareTo(b) < 0; });
  // The content loader guarantees a first panel to copy.
  while (panels.size() < skins.size()) {
    engine::GameObject& first = panels.front()->GetGameObject();
    engine::GameObject& copy = engine::CloneObject(first, first.Parent());
    panels.push_back(copy.GetComponent<SkinPanel>());
  }
  for (SkinPanel* panel : panels) panel->SetActive(false);
  for (size_t i = 0; i < skins.size(); ++i) {
    SkinPanel* panel = panels[i];
    panel->SetActive(true);
    const std::string& id = skins[i]->IdSkin;
    // The take-off entry is marked when the part has nothing on. Any other entry is marked when
    // idActiveSkin names it or, if that is empty, when the player wears it.
    bool worn = (id.empty() && !_playerManager->ExistsSkinType(_typeOpen)) ||
                (idActiveSkin.empty() && !id.empty() && _playerManager->IsSkinActive(id)) ||
                (!idActiveSkin.empty() && idActiveSkin == id);
    if (worn) {
      _activeSkinPanel = panel;
      SetHeader(id);
    }
    panel->Setting(Icons.Icon(skins[i]->PreviewImage), worn, id,
                   SkinPanel::OnButtonClick::Bind<&SkinsWindow::ChoseSkin>(this));
  }
}

void SkinsWindow::ChoseSkin(SkinPanel* panel) {
  if (!panel || !_skinsManager || !_shopManager || !_playerManager) return;
  // A copy, because the event and the calls below run other code, which could refill the panel and
  // change its id.
  const std::string id = panel->SkinId();
  SetHeader(id);
  // Sent before ownership is looked at, so that a skin not yet owned can be previewed too.
  if (_eventManager) _eventManager->Send(Skins::ChangePlayerSkinEvent(_typeOpen, id));

  bool buyHere = _shopManager->IsSkinForBuyWardrobe(id);
  if (BuySkinBtn) Show(&BuySkinBtn->GetGameObject(), buyHere);
  if (buyHere && BuySkinText)
    BuySkinText->SetText(FormatOne(LocalizationWrapper::GetLoc(TEXT_FOR_BUY), _shopManager->GetPriceSoftSkin(id)));
  bool owned = _skinsManager->IsSkinOpen(id);
  Show(ShopButton, !owned && _skinsManager->ExistsSkin(id) && _shopManager->IsSkinInShop(id));
  // Stored before the return below, since OnShopSkin needs the id of a skin that is only
  // previewed.
  _curSkin = id;
  if (!id.empty() && !owned) return;  // a preview only

  // The old mark goes before the new one is set; in the other order, a click on the entry already
  // marked would leave it unmarked.
  if (SkinPanel* previous = _activeSkinPanel.Get()) previous->ChangeUse(false);
  // An empty id takes the part off, except on a required part, where it is passed to SetSkin like
  // any other id.
  if (IsRequired(_typeOpen) || !id.empty()) _playerManager->SetSkin(id);
  else _playerManager->Undress(_typeOpen);
  _activeSkinPanel = panel;
  panel->ChangeUse(true);
}

void SkinsWindow::SetHeader(const std::string& id) {
  if (!_skinsManager) return;
  const Skins::BaseSkinData* skin = _skinsManager->GetSkinData(id);
  // An id without data, such as that of the take-off entry, gets the look of Common and an empty
  // name. For the id "BodyCamo" the name's key is "Skin.BodyCamo.Name".
  Skins::TypeRaritySkinInfo info =
      _skinsManager->GetTypeRaritySkinInfo(skin ? skin->RaritySkin : Skins::TypeRaritySkin::Common);
  if (HeaderText) HeaderText->SetText(skin ? LocalizationWrapper::GetLoc("Skin." + id + ".Name") : std::string());
  if (RarityBack) RarityBack->SetColor(info.Color);
  if (RarityText) RarityText->SetText(LocalizationWrapper::GetLoc(info.Name));
}

void SkinsWindow::OnShopSkin() {
  if (ConfirmSkinPanel) ConfirmSkinPanel->Open(_curSkin);
}

void SkinsWindow::OnNewSkinOpened(const Skins::NewSkinOpenedEvent& e) {
  // The new skin may belong to the part already open, whose lists would otherwise not be rebuilt
  // to show it as owned.
  _typeOpen = TypeSkin::None;
  Open(e.SkinId);
}

void SkinsWindow::OnUndress() {
  if (!_playerManager) return;
  _playerManager->Undress(_typeOpen);
  // Forced, as the part stays the same while the worn mark has to move to the take-off entry.
  OpenSkin(_typeOpen, std::string(), true);
}

}  // namespace Kelvash::UI::Skin
