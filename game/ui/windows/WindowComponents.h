#pragma once
// Content names of the menu windows and their parts (fields as the classes name them):
//   "SkinsWindow", "SkinPanel", "CharacterMenuController", "CharacterSkinsMenuController",
//   "RotationChar", "ShopWindow", "ShopPartSkinPanel", "ShopDiscountPartSkinPanel",
//   "ShopFullSkinPanel", "ConfirmSkinPanel", "SettingWindow", "TopPanel".
// Object references are paths; "IconFolder" is a folder of the content tree; sprites are
// "rounded", "circle" or a picture file of the content tree; parts and rarities by name.
// A skins window whose panel lists hold no panel is refused (its lists grow by copying the first).
namespace engine {
class ComponentRegistry;
}

namespace Kelvash::UI {

void RegisterWindowComponents(engine::ComponentRegistry& registry);

}  // namespace Kelvash::UI
