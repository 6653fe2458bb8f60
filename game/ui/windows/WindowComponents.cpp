#include "game/ui/windows/WindowComponents.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/LoadContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/animation/Animator.h"
#include "game/progression/skins/SkinEnumNames.h"
#include "game/ui/windows/settings/SettingWindow.h"
#include "game/ui/windows/shop/ConfirmSkinPanel.h"
#include "game/ui/windows/shop/ShopFullSkinPanel.h"
#include "game/ui/windows/shop/ShopPartSkinPanel.h"
#include "game/ui/windows/shop/ShopWindow.h"
#include "game/ui/windows/skins/CharacterMenuController.h"
#include "game/ui/windows/skins/CharacterSkinsMenuController.h"
#include "game/ui/windows/skins/RotationChar.h"
#include "game/ui/windows/skins/SkinPanel.h"
#include "game/ui/windows/skins/SkinsWindow.h"
#include "game/ui/windows/top_panel/TopPanel.h"

namespace Kelvash::UI {

namespace {

using engine::FieldReader;

Skins::TypeSkin ReadPart(const FieldReader& f, const char* key) {
  std::string name;
  f.Require(key, name);
  auto type = Skins::ParseSkinEnum<Skins::TypeSkin>(name);
  if (!type || *type == Skins::TypeSkin::None) f.Fail(key, "expected Body, Bodypart, Eye, Head, Face or Tail");
  return *type;
}

void ReadSprite(const FieldReader& f, const char* key, engine::SpritePtr& out) {
  std::string name;
  if (!f.Read(key, name)) return;
  const engine::AssetDatabase& db = f.Context().Database();
  if (name == "rounded") out = engine::Sprite::Rounded(16.0f);
  else if (name == "circle") out = engine::Sprite::Circle();
  else if (db.ContentExists(name)) out = engine::Sprite::FromFile(db.ContentPath(name));
  else f.Fail(key, "expected \"rounded\", \"circle\" or a picture in the content folder");
}

void ReadIconFolder(const FieldReader& f, Skin::SkinIconFolder& icons) {
  std::string folder;
  if (f.Read("IconFolder", folder)) icons.SetFolder(f.Context().Database().ContentPath(folder));
}

void ReadLook(const FieldReader& f, Shop::ShopPanelLook& look) {
  f.ReadRef("CostText", look.CostText);
  f.ReadRef("CostPanel", look.CostPanel);
  f.ReadRef("SellPanel", look.SellPanel);
  f.ReadRefs("ActiveObj", look.ActiveObj);
  f.ReadRefs("UnactiveObj", look.UnactiveObj);
}

// Every list's first panel is copied for more entries, so an empty list cannot work.
void ReadPanels(const FieldReader& f, const char* key, std::vector<Skin::SkinPanel*>& out) {
  if (!f.Has(key) || !f.Node().at(key).is_array() || f.Node().at(key).empty())
    f.Fail(key, "needs at least one panel in the layout (the first is copied for more entries)");
  f.ReadRefs(key, out);
}

void RegisterSkins(engine::ComponentRegistry& registry) {
  registry.Register<Skin::SkinPanel>("SkinPanel", [](Skin::SkinPanel& p, const FieldReader& f) {
    f.ReadRef("SkinIcon", p.SkinIcon);
    f.ReadRef("UseIcon", p.UseIcon);
  });
  registry.Register<Skin::SkinsWindow>("SkinsWindow", [](Skin::SkinsWindow& w, const FieldReader& f) {
    f.ReadRef("HeaderText", w.HeaderText);
    f.ReadRef("RarityBack", w.RarityBack);
    f.ReadRef("RarityText", w.RarityText);
    f.ReadRef("OpenHeader", w.OpenHeader);
    f.ReadRef("HeaderContent", w.HeaderContent);
    ReadPanels(f, "HeaderSkinPanels", w.HeaderSkinPanels);
    f.ReadRef("ShopHeader", w.ShopHeader);
    f.ReadRef("ShopContent", w.ShopContent);
    ReadPanels(f, "ShopSkinPanels", w.ShopSkinPanels);
    f.ReadRef("GetHeader", w.GetHeader);
    f.ReadRef("GetContent", w.GetContent);
    ReadPanels(f, "GetSkinPanels", w.GetSkinPanels);
    f.ReadRef("CloseHeader", w.CloseHeader);
    f.ReadRef("CloseContent", w.CloseContent);
    ReadPanels(f, "CloseSkinPanels", w.CloseSkinPanels);
    f.ReadRef("ContentSizeFitter", w.ContentSizeFitter);
    f.ReadRef("HeaderButtonScrollRect", w.HeaderButtonScrollRect);
    if (f.Has("ButtonSkins")) {
      w.ButtonSkins.resize(f.Node().at("ButtonSkins").size());
      size_t i = 0;
      f.ForEach("ButtonSkins", [&](const FieldReader& tab) {
        Skin::SkinsWindow::ButtonSkin& entry = w.ButtonSkins[i++];
        entry.TypeSkin = ReadPart(tab, "TypeSkin");
        tab.ReadRef("Button", entry.Button);
      });
    }
    ReadSprite(f, "ActiveButtonImage", w.ActiveButtonImage);
    ReadSprite(f, "UnactiveButtonImage", w.UnactiveButtonImage);
    f.Read("ActiveButtonColor", w.ActiveButtonColor);
    f.Read("UnactiveButtonColor", w.UnactiveButtonColor);
    f.ReadRef("BuySkinBtn", w.BuySkinBtn);
    f.ReadRef("BuySkinText", w.BuySkinText);
    f.ReadRef("ShopButton", w.ShopButton);
    f.ReadRef("ConfirmSkinPanel", w.ConfirmSkinPanel);
    f.ReadRef("UndressButton", w.UndressButton);
    ReadIconFolder(f, w.Icons);
  });
  registry.Register<Character::CharacterSkinsMenuController>(
      "CharacterSkinsMenuController", [](Character::CharacterSkinsMenuController& c, const FieldReader& f) {
        if (f.Has("CharSkins")) {
          c.CharSkins.resize(f.Node().at("CharSkins").size());
          size_t i = 0;
          f.ForEach("CharSkins", [&](const FieldReader& part) {
            auto& entry = c.CharSkins[i++];
            entry.Type = ReadPart(part, "Type");
            part.ReadRefs("SkinObjs", entry.SkinObjs);
            part.ReadRef("SkinObjsUnder", entry.SkinObjsUnder);
          });
        }
        f.Read("IsStartCurSkin", c.IsStartCurSkin);
      });
  registry.Register<Character::CharacterMenuController>(
      "CharacterMenuController", [](Character::CharacterMenuController& c, const FieldReader& f) {
        f.ReadRef("CharObject", c.CharObject);
        f.ReadRef("SkinController", c.SkinController);
        f.Read("NotSettingAnimAnfPos", c.NotSettingAnimAnfPos);
        f.ReadRefs("Animators", c.Animators);
        f.Read("IdleAnimation", c.IdleAnimation);
        f.Read("WinAnimation", c.WinAnimation);
        f.Read("IdleAnimations", c.IdleAnimations);
        f.Read("IsRandom", c.IsRandom);
        f.Read("DurationAnimation", c.DurationAnimation);
        f.ReadRef("MainPos", c.MainPos);
        f.ReadRef("SkinShopPos", c.SkinShopPos);
        f.ReadRef("SkinPos", c.SkinPos);
        f.ReadRef("BattlepassPos", c.BattlepassPos);
        f.Read("stability", c._stability);
        f.Read("stabilitySpeed", c._stabilitySpeed);
        f.Read("jumpVelocity", c._jumpVelocity);
      });
  registry.Register<RotationChar>("RotationChar", [](RotationChar& r, const FieldReader& f) {
    f.ReadRef("ObjRotation", r.ObjRotation);
    f.ReadRef("TouchArea", r.TouchArea);
  });
}

void RegisterShop(engine::ComponentRegistry& registry) {
  registry.Register<Shop::ShopPartSkinPanel>("ShopPartSkinPanel", [](Shop::ShopPartSkinPanel& p, const FieldReader& f) {
    f.ReadRef("Icon", p.Icon);
    ReadLook(f, p.Look);
  });
  registry.Register<Shop::ShopDiscountPartSkinPanel>(
      "ShopDiscountPartSkinPanel", [](Shop::ShopDiscountPartSkinPanel& p, const FieldReader& f) {
        f.ReadRef("Icon", p.Icon);
        f.ReadRef("OldCostText", p.OldCostText);
        f.ReadRef("DiscountText", p.DiscountText);
        ReadLook(f, p.Look);
      });
  registry.Register<Shop::ShopFullSkinPanel>("ShopFullSkinPanel", [](Shop::ShopFullSkinPanel& p, const FieldReader& f) {
    f.ReadRef("SkinMenu", p.SkinMenu);
    ReadLook(f, p.Look);
  });
  registry.Register<ConfirmSkinPanel>("ConfirmSkinPanel", [](ConfirmSkinPanel& p, const FieldReader& f) {
    f.ReadRef("BuyButton", p.BuyButton);
    f.ReadRefs("CancelButtons", p.CancelButtons);
    f.ReadRef("BuyButtonText", p.BuyButtonText);
    f.ReadRef("DescText", p.DescText);
    f.ReadRef("Icon", p.Icon);
    f.ReadRef("CountText", p.CountText);
  });
  registry.Register<Shop::ShopWindow>("ShopWindow", [](Shop::ShopWindow& w, const FieldReader& f) {
    f.ReadRef("TimerText", w.TimerText);
    f.ReadRefs("PartSkinPanels", w.PartSkinPanels);
    f.ReadRefs("DiscountPartSkinPanels", w.DiscountPartSkinPanels);
    f.ReadRefs("FullSkinPanels", w.FullSkinPanels);
    f.ReadRef("ConfirmSkinPanel", w.ConfirmSkinPanel);
    ReadIconFolder(f, w.Icons);
  });
}

void RegisterSettingsAndTop(engine::ComponentRegistry& registry) {
  registry.Register<SettingWindow>("SettingWindow", [](SettingWindow& w, const FieldReader& f) {
    f.ReadRef("MusicButton", w.MusicButton);
    f.ReadRef("MusicText", w.MusicText);
    f.ReadRef("SoundButton", w.SoundButton);
    f.ReadRef("SoundText", w.SoundText);
    f.ReadRef("LanguageDropdown", w.LanguageDropdown);
    f.ReadRef("languageDropdownEventTrigger", w.languageDropdownEventTrigger);
  });
  registry.Register<TopPanel>("TopPanel", [](TopPanel& t, const FieldReader& f) {
    f.ReadRef("HeaderObj", t.HeaderObj);
    f.ReadRef("HeaderText", t.HeaderText);
    f.ReadRef("SoftMoneyText", t.SoftMoneyText);
  });
}

}  // namespace

void RegisterWindowComponents(engine::ComponentRegistry& registry) {
  RegisterSkins(registry);
  RegisterShop(registry);
  RegisterSettingsAndTop(registry);
}

}  // namespace Kelvash::UI
