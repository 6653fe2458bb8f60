/*
 * Builds the scene's JSON by joining strings: small functions return the text of an object or of a
 * few siblings, the window functions paste these into their children, and BuildLayout puts
 * everything under one Canvas. Component fields refer to other objects by full path from Canvas,
 * so a path and the nested names it follows are written in separate places and have to change
 * together. Arguments go into the text unescaped, so names must hold no quotes or backslashes. The
 * finished text is kept in kLayout.
 */
#pragma once
// A small layout of every menu window in the scene file format: one panel per
// skins list (the window copies more), five standard, two discount and two set
// panels in the shop, a set figure with an object for every skin of the catalogue.
// Blocks that stand several times (a list, a tab, a shop panel) are written once below.
#include <string>
#include <vector>

namespace windows_test {

namespace layout {

// The skin parts in tab order.
inline const std::vector<std::string> kParts = {"Body", "Bodypart", "Eye", "Head", "Face", "Tail"};

// One object for every skin of the catalogue, as a set figure finds them by name.
inline constexpr const char* kSkinObjects =
    R"([{"name": "Body_Default"}, {"name": "Body_Striped"}, {"name": "Body_Camo"}, {"name": "Body_Knight"}, )"
    R"({"name": "Body_Ninja"}, {"name": "Body_Gold"}, {"name": "Eye_Default"}, {"name": "Eye_Sleepy"}, )"
    R"({"name": "Eye_Angry"}, {"name": "Eye_Cyclops"}, {"name": "Eye_Star"}, {"name": "Eye_Diamond"}, )"
    R"({"name": "Face_Default"}, {"name": "Face_Grin"}, {"name": "Face_Mustache"}, {"name": "Face_Beard"}, )"
    R"({"name": "Face_Mask"}, {"name": "Face_Skull"}, {"name": "Head_Cap"}, {"name": "Head_Horns"}, )"
    R"({"name": "Head_Helmet"}, {"name": "Head_Halo"}, {"name": "Head_Crown"}, {"name": "Bodypart_Cape"}, )"
    R"({"name": "Bodypart_Backpack"}, {"name": "Bodypart_Wings"}, {"name": "Bodypart_Jetpack"}, )"
    R"({"name": "Tail_Cat"}, {"name": "Tail_Fox"}, {"name": "Tail_Dragon"}, {"name": "Tail_Peacock"}])";

// `items` joined by commas, each made by `item`.
template <class Item>
std::string Join(const std::vector<std::string>& items, Item item) {
  // The comma goes in front of an item, and only once `out` holds text, so there is no trailing
  // comma, which JSON forbids. Two items give "a,b", one gives "a", and an empty list gives an
  // empty string that still fits between the brackets of an array.
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ",") + item(s);
  return out;
}

// A 200x40 text object with no text set. The name is only the last step of its path, so "Text" can
// stand under every shop panel's Cost and under the Top header without a clash.
inline std::string Label(const std::string& name) {
  return R"({ "name": ")" + name + R"(", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] })";
}

// A pressable image with a text label child.
inline std::string LabelledButton(const std::string& name) {
  // The child is named "Label" whatever the button is called, and the windows' text fields count
  // on that: LabelledButton("Buy") in the skins window is what makes Canvas/Skins/Buy/Label exist.
  return R"({ "name": ")" + name +
         R"(", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}], "children": [)" +
         Label("Label") + "] }";
}

// `more` is pasted into the components array straight after the RectTransform, so it must be empty
// or begin with a comma, as in `, {"type":"Image"}`. Without that comma the whole layout would
// stop being valid JSON.
inline std::string Box(const std::string& name, const std::string& more = "") {
  return R"({ "name": ")" + name + R"(", "components": [{"type":"RectTransform","sizeDelta":[100,100]})" + more + "] }";
}

// The "Tab" prefix is part of the contract with SkinsWindow: for "Eye" this makes TabEye, and the
// ButtonSkins entry there points at Canvas/Skins/Tabs/Row/TabEye. Unlike LabelledButton it adds no
// label child.
inline std::string Tab(const std::string& part) {
  return R"({ "name": "Tab)" + part +
         R"(", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}] })";
}

// A skins list: its header and a grid with the one panel the window copies for more entries.
inline std::string SkinsList(const std::string& section) {
  // The panel's own component needs full paths to its children, so this repeats where SkinsWindow
  // puts the list. For "Open" it is Canvas/Skins/List/Content/OpenContent/Panel, and moving the
  // list means changing it here as well as there.
  const std::string panel = "Canvas/Skins/List/Content/" + section + "Content/Panel";
  // Returns two sibling objects with a comma between them, not one, so the result only fits inside
  // a children array. "Shop" gives ShopHeader and ShopContent. Five columns of 100 with four gaps
  // of 10 take 540 of the grid's 600 width, so a full row fits.
  return R"({ "name": ")" + section + R"(Header", "components": [{"type":"RectTransform","sizeDelta":[600,40]}, {"type":"Text","text":")" +
         section + R"("}] },
    { "name": ")" + section +
         R"(Content", "components": [{"type":"RectTransform","sizeDelta":[600,10]}, {"type":"GridLayoutGroup","cellSize":[100,100],"spacing":[10,10],"constraint":"FixedColumnCount","constraintCount":5}],
      "children": [
        { "name": "Panel", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"SkinPanel","SkinIcon":")" +
         panel + R"(/Icon","UseIcon":")" + panel + R"(/Use"}],
          "children": [
            { "name": "Icon", "components": [{"type":"RectTransform","sizeDelta":[80,80]}, {"type":"Image"}] },
            { "name": "Use", "active": false, "components": [{"type":"RectTransform","sizeDelta":[20,20]}, {"type":"Image"}] }
          ] }
      ] })";
}

// A figure at `path` that wears a set: every part's objects found under its "Parts" child.
inline std::string SetFigure(const std::string& path) {
  // The object is always named "Figure", so `path` must end in /Figure or the Parts paths lead
  // nowhere. All six CharSkins entries share the one Parts child, where the objects of every part
  // lie side by side; their name prefixes, as in Head_Cap or Tail_Fox, tell them apart.
  return R"({ "name": "Figure", "components": [{"type":"CharacterSkinsMenuController","IsStartCurSkin":false,"CharSkins":[)" +
         Join(kParts, [&](const std::string& part) { return R"({"Type":")" + part + R"(","SkinObjsUnder":")" + path + R"(/Parts"})"; }) +
         R"(]}], "children": [{ "name": "Parts", "children": )" + kSkinObjects + " }] }";
}

// Chooses the component type, the extra fields and the extra children in ShopPanel. The type
// choice there ends in a plain else, so a further value would get the full set's component but,
// failing the Full checks, an Icon instead of a figure.
enum class Offer { Part, Discount, Full };

// A shop panel of `offer`'s kind: the offer and the empty face, the cost and the sold mark;
// a discount shows the old cost too, a set its figure.
inline std::string ShopPanel(Offer offer, const std::string& name) {
  // Start of every path in the panel, so the result must be placed directly under Canvas/Shop with
  // this same name.
  const std::string at = "Canvas/Shop/" + name;
  const char* type = offer == Offer::Part ? "ShopPartSkinPanel" : offer == Offer::Discount ? "ShopDiscountPartSkinPanel" : "ShopFullSkinPanel";
  // Each path here needs its child in `children` below: Cost with a Text inside, Sold, Offer and
  // Empty. The text begins without a comma because the component's type is written before it with
  // one.
  std::string fields = R"("CostText":")" + at + R"(/Cost/Text","CostPanel":")" + at + R"(/Cost","SellPanel":")" + at +
                       R"(/Sold","ActiveObj":[")" + at + R"(/Offer"],"UnactiveObj":[")" + at + R"(/Empty"])";
  // Exactly one of the two fields is added, with its own leading comma. A set points SkinMenu at
  // the figure appended below; the other kinds use the Offer box itself as the icon.
  fields += offer == Offer::Full ? R"(,"SkinMenu":")" + at + R"(/Figure")" : R"(,"Icon":")" + at + R"(/Offer")";
  if (offer == Offer::Discount) fields += R"(,"OldCostText":")" + at + R"(/Old")";
  // Offer gets an Image only where Icon points at it, so a set's Offer box stays a bare rectangle.
  std::string children = Box("Offer", offer == Offer::Full ? "" : R"(, {"type":"Image"})") + "," + Box("Empty") + "," +
                         R"({ "name": "Cost", "components": [{"type":"RectTransform","sizeDelta":[100,100]}], "children": [)" +
                         Label("Text") + "] }," + Box("Sold");
  // Matches the OldCostText field, under the same condition; the two checks must stay in step or
  // the field would name an object that is not there.
  if (offer == Offer::Discount) children += "," + Label("Old");
  if (offer == Offer::Full) children += "," + SetFigure(at + "/Figure");
  // The fields go into the same component object as the type. For Offer::Discount and "Discount0"
  // the last component is a ShopDiscountPartSkinPanel with CostText at
  // Canvas/Shop/Discount0/Cost/Text and OldCostText at Canvas/Shop/Discount0/Old.
  return R"({ "name": ")" + name + R"(", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":")" +
         type + R"(",)" + fields + R"(}], "children": [)" + children + "] }";
}

inline std::string SkinsWindow() {
  // The same prefix as in SkinsList, which builds the objects these paths lead to.
  const std::string list = "Canvas/Skins/List/Content/";
  // The window's fields come first and name objects created further down in the same text. The
  // Open section is wired to fields that begin with "Header" (HeaderContent, HeaderSkinPanels),
  // the others to fields named after their section. ConfirmSkinPanel points outside this window,
  // at the Confirm object BuildLayout adds. Six tabs of 120 with five gaps of 10 take 770 of the
  // 1200 wide row, and the row is wider than its 800 wide scroll area.
  return R"({ "name": "Skins", "components": [{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}, {"type":"SkinsWindow",)"
         R"("HeaderText":"Canvas/Skins/Name","RarityBack":"Canvas/Skins/RarityBack","RarityText":"Canvas/Skins/RarityBack/RarityText",)"
         R"("OpenHeader":")" + list + R"(OpenHeader","HeaderContent":")" + list + R"(OpenContent","HeaderSkinPanels":[")" + list +
         R"(OpenContent/Panel"],"ShopHeader":")" + list + R"(ShopHeader","ShopContent":")" + list + R"(ShopContent","ShopSkinPanels":[")" +
         list + R"(ShopContent/Panel"],"GetHeader":")" + list + R"(GetHeader","GetContent":")" + list +
         R"(GetContent","GetSkinPanels":[")" + list + R"(GetContent/Panel"],"CloseHeader":")" + list + R"(CloseHeader","CloseContent":")" +
         list + R"(CloseContent","CloseSkinPanels":[")" + list + R"(CloseContent/Panel"],)"
         R"("ContentSizeFitter":"Canvas/Skins/List/Content","HeaderButtonScrollRect":"Canvas/Skins/Tabs","ButtonSkins":[)" +
         Join(kParts, [](const std::string& part) { return R"({"TypeSkin":")" + part + R"(","Button":"Canvas/Skins/Tabs/Row/Tab)" + part + R"("})"; }) +
         R"(],"ActiveButtonImage":"rounded","UnactiveButtonImage":"rounded","ActiveButtonColor":[1,0.8,0.2,1],"UnactiveButtonColor":[0.5,0.5,0.5,1],)"
         R"("BuySkinBtn":"Canvas/Skins/Buy","BuySkinText":"Canvas/Skins/Buy/Label","ShopButton":"Canvas/Skins/ToShop","ConfirmSkinPanel":"Canvas/Confirm",)"
         R"("UndressButton":"Canvas/Skins/Undress","IconFolder":"ui/icons"}],
  "children": [
    { "name": "Name", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] },
    { "name": "RarityBack", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}], "children": [)" +
         Label("RarityText") + R"(] },
    { "name": "Tabs", "components": [{"type":"RectTransform","sizeDelta":[800,80]}, {"type":"Image"}, {"type":"ScrollRect","content":"Canvas/Skins/Tabs/Row","horizontal":true,"vertical":false}],
      "children": [
        { "name": "Row", "components": [{"type":"RectTransform","sizeDelta":[1200,80]}, {"type":"HorizontalLayoutGroup","spacing":10}],
          "children": [)" +
         Join(kParts, Tab) + R"(] }
      ] },
    { "name": "List", "components": [{"type":"RectTransform","sizeDelta":[620,600]}, {"type":"Image"}, {"type":"ScrollRect","content":"Canvas/Skins/List/Content"}],
      "children": [
        { "name": "Content", "components": [{"type":"RectTransform","anchor":[0,1],"pivot":[0,1],"sizeDelta":[600,100]}, {"type":"VerticalLayoutGroup","spacing":10}, {"type":"ContentSizeFitter","verticalFit":"PreferredSize"}],
          "children": [)" +
         Join({"Open", "Shop", "Get", "Close"}, SkinsList) + R"(] }
      ] },)" +
         LabelledButton("Buy") + R"(,
    { "name": "ToShop", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}, {"type":"OpenScreenButton","openTypeScreen":"Shop"}] },
    { "name": "Undress", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}] }
  ] })";
}

inline std::string ShopWindow() {
  // Every panel but the last is followed by a comma, so the sets have to stay at the end or the
  // commas have to move.
  std::string panels;
  // The loop bounds and the numbers in the names must agree with the path lists below: five gives
  // Part0 to Part4. There are more standard and set panels than TestShop has offers for (five
  // against 3, two against 1), so some are left over.
  for (int i = 0; i < 5; ++i) panels += ShopPanel(Offer::Part, "Part" + std::to_string(i)) + ",";
  for (int i = 0; i < 2; ++i) panels += ShopPanel(Offer::Discount, "Discount" + std::to_string(i)) + ",";
  panels += ShopPanel(Offer::Full, "Full0") + "," + ShopPanel(Offer::Full, "Full1");
  return R"({ "name": "Shop", "components": [{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}, {"type":"ShopWindow","TimerText":"Canvas/Shop/Timer",)"
         R"("PartSkinPanels":["Canvas/Shop/Part0","Canvas/Shop/Part1","Canvas/Shop/Part2","Canvas/Shop/Part3","Canvas/Shop/Part4"],)"
         R"("DiscountPartSkinPanels":["Canvas/Shop/Discount0","Canvas/Shop/Discount1"],"FullSkinPanels":["Canvas/Shop/Full0","Canvas/Shop/Full1"],)"
         R"("ConfirmSkinPanel":"Canvas/Confirm","IconFolder":"ui/icons"}], "children": [)" +
         Label("Timer") + "," + panels + "] }";
}

inline std::string BuildLayout() {
  // Skins, Shop and Confirm must stay direct children of Canvas under these names, since the
  // window functions above write their paths that way. Of Canvas's children only Confirm starts
  // inactive. SkinsWindow and ShopWindow return objects without a trailing comma, so the
  // separators are added here.
  return R"({ "objects": [
  { "name": "Canvas", "components": [{"type":"Canvas","referenceResolution":[1920,1080]}],
    "children": [
      { "name": "Menu", "components": [{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}, {"type":"MainMenuWindow"}] },)" +
         SkinsWindow() + "," + ShopWindow() + R"(,
      { "name": "Settings", "components": [{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}, {"type":"SettingWindow","MusicButton":"Canvas/Settings/Music","MusicText":"Canvas/Settings/Music/Label","SoundButton":"Canvas/Settings/Sound","SoundText":"Canvas/Settings/Sound/Label","LanguageDropdown":"Canvas/Settings/Language"}],
        "children": [)" +
         LabelledButton("Music") + "," + LabelledButton("Sound") + R"(,
          { "name": "Language", "components": [{"type":"RectTransform","sizeDelta":[300,60]}, {"type":"Dropdown"}] }
        ] },
      { "name": "Top", "components": [{"type":"RectTransform","sizeDelta":[1920,100]}, {"type":"TopPanel","HeaderObj":"Canvas/Top/Header","HeaderText":"Canvas/Top/Header/Text","SoftMoneyText":"Canvas/Top/Money"}],
        "children": [
          { "name": "Header", "components": [{"type":"RectTransform","sizeDelta":[100,100]}], "children": [)" +
         Label("Text") + R"(] },)" + Label("Money") + R"(
        ] },
      { "name": "Confirm", "active": false, "components": [{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}, {"type":"Image"}, {"type":"ModalPanel"}, {"type":"ConfirmSkinPanel","BuyButton":"Canvas/Confirm/Buy","CancelButtons":["Canvas/Confirm/Cancel"],"BuyButtonText":"Canvas/Confirm/Buy/Label","DescText":"Canvas/Confirm/Desc","CountText":"Canvas/Confirm/Count"}],
        "children": [)" +
         LabelledButton("Buy") + R"(,
          { "name": "Cancel", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}, {"type":"BackButton"}] },)" +
         Label("Desc") + "," + Label("Count") + R"(
        ] }
    ] }
] })";
}

}  // namespace layout

// Built once, before tests run, and shared by every file that includes this header. It reads
// kParts, which is safe to do because kParts is an inline variable defined earlier in the same
// header and so is initialized first.
inline const std::string kLayout = layout::BuildLayout();

}  // namespace windows_test
