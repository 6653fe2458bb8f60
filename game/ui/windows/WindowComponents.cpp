/*
 * Describes to the component registry how the menu, shop, skins and settings windows are filled
 * from content. Each registration pairs content keys with member pointers, and a field whose text
 * needs checking or converting names one of the small reader functions at the top. Those readers
 * either store a usable value, leave the member as it was when an optional key is absent, or
 * report a failure against the key. RegisterWindowComponents is the sole entry point and runs the
 * three grouped helpers in turn.
 */
#include "game/ui/windows/WindowComponents.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentFields.h"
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

using engine::ComponentFields;
using engine::FieldReader;
using Character::CharacterMenuController;
using Character::CharacterSkinsMenuController;
using Skin::SkinsWindow;

// Turns a part name from content into its enum value. The key is required, unlike the keys read by
// ReadSprite and ReadIconFolder.
void ReadPart(const FieldReader& f, const char* key, Skins::TypeSkin& out) {
  std::string name;
  f.Require(key, name);
  auto type = Skins::ParseSkinEnum<Skins::TypeSkin>(name);
  // None is refused even if it parses, so no list entry can be tied to an empty part. This call
  // must not return: the next line dereferences type, which holds nothing when the name is
  // unknown.
  if (!type || *type == Skins::TypeSkin::None) f.Fail(key, "expected Body, Bodypart, Eye, Head, Face or Tail");
  out = *type;
}

// Accepts either a built-in shape name or a picture path and produces a sprite from it.
void ReadSprite(const FieldReader& f, const char* key, engine::SpritePtr& out) {
  std::string name;
  // An absent key is no error here; the member keeps the value its class gave it.
  if (!f.Read(key, name)) return;
  const engine::AssetDatabase& db = f.Context().Database();
  // The two shape names are tested first, so a content picture called exactly "rounded" or
  // "circle" could not be reached. Any other name has to exist in the content folder, which makes
  // a mistyped path fail at load and not show up later as a blank image.
  if (name == "rounded") out = engine::Sprite::Rounded(16.0f);
  else if (name == "circle") out = engine::Sprite::Circle();
  else if (db.ContentExists(name)) out = engine::Sprite::FromFile(db.ContentPath(name));
  else f.Fail(key, "expected \"rounded\", \"circle\" or a picture in the content folder");
}

void ReadIconFolder(const FieldReader& f, const char* key, Skin::SkinIconFolder& icons) {
  std::string folder;
  // Turns the content-relative folder into a full path once, at load. Whether the folder exists is
  // not tested at this point, and an absent key leaves the icons without a new folder.
  if (f.Read(key, folder)) icons.SetFolder(f.Context().Database().ContentPath(folder));
}

// Builds the fields that the three kinds of shop panel have in common. They are bound to
// ShopPanelLook itself, and each panel type passes them to Include with its own Look member. A
// field added here therefore reaches all three panel types, and a key changed here has to be
// changed in the layouts of all three.
ComponentFields<Shop::ShopPanelLook> LookFields() {
  return ComponentFields<Shop::ShopPanelLook>()
      .Field("CostText", &Shop::ShopPanelLook::CostText)
      .Field("CostPanel", &Shop::ShopPanelLook::CostPanel)
      .Field("SellPanel", &Shop::ShopPanelLook::SellPanel)
      .Field("ActiveObj", &Shop::ShopPanelLook::ActiveObj)
      .Field("UnactiveObj", &Shop::ShopPanelLook::UnactiveObj);
}

// Every list's first panel is copied for more entries, so an empty list cannot work.
void ReadPanels(const FieldReader& f, const char* key, std::vector<Skin::SkinPanel*>& out) {
  // The order of the tests matters: the key must be present before its node is fetched, and be an
  // array before its emptiness means a missing panel. A missing key, a single string and [] all
  // fail, while a list of one path passes.
  if (!f.Has(key) || !f.Node().at(key).is_array() || f.Node().at(key).empty())
    f.Fail(key, "needs at least one panel in the layout (the first is copied for more entries)");
  // Runs only on a list with at least one entry, and turns its paths into panel pointers.
  f.ReadRefs(key, out);
}

// Covers the skins window, its panels and the character preview controllers.
void RegisterSkins(engine::ComponentRegistry& registry) {
  registry.Register<Skin::SkinPanel>("SkinPanel", ComponentFields<Skin::SkinPanel>()
                                                      .Field("SkinIcon", &Skin::SkinPanel::SkinIcon)
                                                      .Field("UseIcon", &Skin::SkinPanel::UseIcon));
  // The four panel lists go through ReadPanels, so each must name at least one panel even if that
  // section will often be empty. Each ButtonSkins entry pairs a part name with its button, and the
  // part is checked by ReadPart. The key IconFolder fills the member Icons, one of the few places
  // where key and member differ in name.
  registry.Register<SkinsWindow>(
      "SkinsWindow",
      ComponentFields<SkinsWindow>()
          .Field("HeaderText", &SkinsWindow::HeaderText)
          .Field("RarityBack", &SkinsWindow::RarityBack)
          .Field("RarityText", &SkinsWindow::RarityText)
          .Field("OpenHeader", &SkinsWindow::OpenHeader)
          .Field("HeaderContent", &SkinsWindow::HeaderContent)
          .Field("HeaderSkinPanels", &SkinsWindow::HeaderSkinPanels, ReadPanels)
          .Field("ShopHeader", &SkinsWindow::ShopHeader)
          .Field("ShopContent", &SkinsWindow::ShopContent)
          .Field("ShopSkinPanels", &SkinsWindow::ShopSkinPanels, ReadPanels)
          .Field("GetHeader", &SkinsWindow::GetHeader)
          .Field("GetContent", &SkinsWindow::GetContent)
          .Field("GetSkinPanels", &SkinsWindow::GetSkinPanels, ReadPanels)
          .Field("CloseHeader", &SkinsWindow::CloseHeader)
          .Field("CloseContent", &SkinsWindow::CloseContent)
          .Field("CloseSkinPanels", &SkinsWindow::CloseSkinPanels, ReadPanels)
          .Field("ContentSizeFitter", &SkinsWindow::ContentSizeFitter)
          .Field("HeaderButtonScrollRect", &SkinsWindow::HeaderButtonScrollRect)
          .List("ButtonSkins", &SkinsWindow::ButtonSkins,
                ComponentFields<SkinsWindow::ButtonSkin>()
                    .Field("TypeSkin", &SkinsWindow::ButtonSkin::TypeSkin, ReadPart)
                    .Field("Button", &SkinsWindow::ButtonSkin::Button))
          .Field("ActiveButtonImage", &SkinsWindow::ActiveButtonImage, ReadSprite)
          .Field("UnactiveButtonImage", &SkinsWindow::UnactiveButtonImage, ReadSprite)
          .Field("ActiveButtonColor", &SkinsWindow::ActiveButtonColor)
          .Field("UnactiveButtonColor", &SkinsWindow::UnactiveButtonColor)
          .Field("BuySkinBtn", &SkinsWindow::BuySkinBtn)
          .Field("BuySkinText", &SkinsWindow::BuySkinText)
          .Field("ShopButton", &SkinsWindow::ShopButton)
          .Field("ConfirmSkinPanel", &SkinsWindow::ConfirmSkinPanel)
          .Field("UndressButton", &SkinsWindow::UndressButton)
          .Field("IconFolder", &SkinsWindow::Icons, ReadIconFolder));
  // Each CharSkins entry describes one body part with two object lists of its own. Its Type goes
  // through ReadPart, so a misspelt part stops the load and does not leave objects under the wrong
  // type.
  registry.Register<CharacterSkinsMenuController>(
      "CharacterSkinsMenuController",
      ComponentFields<CharacterSkinsMenuController>()
          .List("CharSkins", &CharacterSkinsMenuController::CharSkins,
                ComponentFields<CharacterSkinsMenuController::CharTypeSkins>()
                    .Field("Type", &CharacterSkinsMenuController::CharTypeSkins::Type, ReadPart)
                    .Field("SkinObjs", &CharacterSkinsMenuController::CharTypeSkins::SkinObjs)
                    .Field("SkinObjsUnder", &CharacterSkinsMenuController::CharTypeSkins::SkinObjsUnder))
          .Field("IsStartCurSkin", &CharacterSkinsMenuController::IsStartCurSkin));
  // The odd spelling NotSettingAnimAnfPos is both the member and the content key, so correcting it
  // here alone would break the layouts that use it. The last three keys drop the leading
  // underscore of their members and start in lower case.
  registry.Register<CharacterMenuController>(
      "CharacterMenuController", ComponentFields<CharacterMenuController>()
                                     .Field("CharObject", &CharacterMenuController::CharObject)
                                     .Field("SkinController", &CharacterMenuController::SkinController)
                                     .Field("NotSettingAnimAnfPos", &CharacterMenuController::NotSettingAnimAnfPos)
                                     .Field("Animators", &CharacterMenuController::Animators)
                                     .Field("IdleAnimation", &CharacterMenuController::IdleAnimation)
                                     .Field("WinAnimation", &CharacterMenuController::WinAnimation)
                                     .Field("IdleAnimations", &CharacterMenuController::IdleAnimations)
                                     .Field("IsRandom", &CharacterMenuController::IsRandom)
                                     .Field("DurationAnimation", &CharacterMenuController::DurationAnimation)
                                     .Field("MainPos", &CharacterMenuController::MainPos)
                                     .Field("SkinShopPos", &CharacterMenuController::SkinShopPos)
                                     .Field("SkinPos", &CharacterMenuController::SkinPos)
                                     .Field("BattlepassPos", &CharacterMenuController::BattlepassPos)
                                     .Field("stability", &CharacterMenuController::_stability)
                                     .Field("stabilitySpeed", &CharacterMenuController::_stabilitySpeed)
                                     .Field("jumpVelocity", &CharacterMenuController::_jumpVelocity));
  registry.Register<RotationChar>("RotationChar", ComponentFields<RotationChar>()
                                                      .Field("ObjRotation", &RotationChar::ObjRotation)
                                                      .Field("TouchArea", &RotationChar::TouchArea));
}

// Covers the shop window, its three kinds of panel and the purchase confirmation.
void RegisterShop(engine::ComponentRegistry& registry) {
  // The cost, sell and active-state fields come from LookFields; only the icon is the panel's own.
  registry.Register<Shop::ShopPartSkinPanel>("ShopPartSkinPanel", ComponentFields<Shop::ShopPartSkinPanel>()
                                                                      .Field("Icon", &Shop::ShopPartSkinPanel::Icon)
                                                                      .Include(&Shop::ShopPartSkinPanel::Look, LookFields()));
  // Registered as a type of its own, so a layout chooses the discount form by its type name. It
  // adds the old cost and the discount text to what the plain part panel has.
  registry.Register<Shop::ShopDiscountPartSkinPanel>(
      "ShopDiscountPartSkinPanel", ComponentFields<Shop::ShopDiscountPartSkinPanel>()
                                       .Field("Icon", &Shop::ShopDiscountPartSkinPanel::Icon)
                                       .Field("OldCostText", &Shop::ShopDiscountPartSkinPanel::OldCostText)
                                       .Field("DiscountText", &Shop::ShopDiscountPartSkinPanel::DiscountText)
                                       .Include(&Shop::ShopDiscountPartSkinPanel::Look, LookFields()));
  // Has a SkinMenu reference where the part panels have an Icon, and shares the same look fields.
  registry.Register<Shop::ShopFullSkinPanel>("ShopFullSkinPanel", ComponentFields<Shop::ShopFullSkinPanel>()
                                                                      .Field("SkinMenu", &Shop::ShopFullSkinPanel::SkinMenu)
                                                                      .Include(&Shop::ShopFullSkinPanel::Look, LookFields()));
  // One registration serves both users: SkinsWindow and ShopWindow each have a ConfirmSkinPanel
  // field that can point to such a component.
  registry.Register<ConfirmSkinPanel>("ConfirmSkinPanel", ComponentFields<ConfirmSkinPanel>()
                                                              .Field("BuyButton", &ConfirmSkinPanel::BuyButton)
                                                              .Field("CancelButtons", &ConfirmSkinPanel::CancelButtons)
                                                              .Field("BuyButtonText", &ConfirmSkinPanel::BuyButtonText)
                                                              .Field("DescText", &ConfirmSkinPanel::DescText)
                                                              .Field("Icon", &ConfirmSkinPanel::Icon)
                                                              .Field("CountText", &ConfirmSkinPanel::CountText));
  // These three panel lists use the plain reader, without the ReadPanels check, so an empty list
  // is not refused by this file as it is for the skins window. IconFolder again fills Icons
  // through ReadIconFolder.
  registry.Register<Shop::ShopWindow>("ShopWindow", ComponentFields<Shop::ShopWindow>()
                                                        .Field("TimerText", &Shop::ShopWindow::TimerText)
                                                        .Field("PartSkinPanels", &Shop::ShopWindow::PartSkinPanels)
                                                        .Field("DiscountPartSkinPanels", &Shop::ShopWindow::DiscountPartSkinPanels)
                                                        .Field("FullSkinPanels", &Shop::ShopWindow::FullSkinPanels)
                                                        .Field("ConfirmSkinPanel", &Shop::ShopWindow::ConfirmSkinPanel)
                                                        .Field("IconFolder", &Shop::ShopWindow::Icons, ReadIconFolder));
}

// Covers the two components that belong to neither the skins nor the shop group.
void RegisterSettingsAndTop(engine::ComponentRegistry& registry) {
  // All of these are plain fields without a custom reader. Note that languageDropdownEventTrigger
  // starts in lower case, as its member does, unlike the keys beside it.
  registry.Register<SettingWindow>("SettingWindow",
                                   ComponentFields<SettingWindow>()
                                       .Field("MusicButton", &SettingWindow::MusicButton)
                                       .Field("MusicText", &SettingWindow::MusicText)
                                       .Field("SoundButton", &SettingWindow::SoundButton)
                                       .Field("SoundText", &SettingWindow::SoundText)
                                       .Field("LanguageDropdown", &SettingWindow::LanguageDropdown)
                                       .Field("languageDropdownEventTrigger", &SettingWindow::languageDropdownEventTrigger));
  registry.Register<TopPanel>("TopPanel", ComponentFields<TopPanel>()
                                              .Field("HeaderObj", &TopPanel::HeaderObj)
                                              .Field("HeaderText", &TopPanel::HeaderText)
                                              .Field("SoftMoneyText", &TopPanel::SoftMoneyText));
}

}  // namespace

// A new window type belongs in one of these helpers. They are local to this file, so a helper that
// is not called from here registers nothing.
void RegisterWindowComponents(engine::ComponentRegistry& registry) {
  RegisterSkins(registry);
  RegisterShop(registry);
  RegisterSettingsAndTop(registry);
}

}  // namespace Kelvash::UI
