#pragma once
// A small layout of every menu window in the scene file format: one panel per
// skins list (the window copies more), five standard, two discount and two set
// panels in the shop, a set figure with an object for every skin of the catalogue.

namespace windows_test {

inline constexpr const char* kLayout = R"json({ "objects": [
  { "name": "Canvas", "components": [{"type":"Canvas","referenceResolution":[1920,1080]}],
    "children": [
      { "name": "Menu", "components": [{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}, {"type":"MainMenuWindow"}] },
      { "name": "Skins", "components": [{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}, {"type":"SkinsWindow","HeaderText":"Canvas/Skins/Name","RarityBack":"Canvas/Skins/RarityBack","RarityText":"Canvas/Skins/RarityBack/RarityText","OpenHeader":"Canvas/Skins/List/Content/OpenHeader","HeaderContent":"Canvas/Skins/List/Content/OpenContent","HeaderSkinPanels":["Canvas/Skins/List/Content/OpenContent/Panel"],"ShopHeader":"Canvas/Skins/List/Content/ShopHeader","ShopContent":"Canvas/Skins/List/Content/ShopContent","ShopSkinPanels":["Canvas/Skins/List/Content/ShopContent/Panel"],"GetHeader":"Canvas/Skins/List/Content/GetHeader","GetContent":"Canvas/Skins/List/Content/GetContent","GetSkinPanels":["Canvas/Skins/List/Content/GetContent/Panel"],"CloseHeader":"Canvas/Skins/List/Content/CloseHeader","CloseContent":"Canvas/Skins/List/Content/CloseContent","CloseSkinPanels":["Canvas/Skins/List/Content/CloseContent/Panel"],"ContentSizeFitter":"Canvas/Skins/List/Content","HeaderButtonScrollRect":"Canvas/Skins/Tabs","ButtonSkins":[{"TypeSkin":"Body","Button":"Canvas/Skins/Tabs/Row/TabBody"},{"TypeSkin":"Bodypart","Button":"Canvas/Skins/Tabs/Row/TabBodypart"},{"TypeSkin":"Eye","Button":"Canvas/Skins/Tabs/Row/TabEye"},{"TypeSkin":"Head","Button":"Canvas/Skins/Tabs/Row/TabHead"},{"TypeSkin":"Face","Button":"Canvas/Skins/Tabs/Row/TabFace"},{"TypeSkin":"Tail","Button":"Canvas/Skins/Tabs/Row/TabTail"}],"ActiveButtonImage":"rounded","UnactiveButtonImage":"rounded","ActiveButtonColor":[1,0.8,0.2,1],"UnactiveButtonColor":[0.5,0.5,0.5,1],"BuySkinBtn":"Canvas/Skins/Buy","BuySkinText":"Canvas/Skins/Buy/Label","ShopButton":"Canvas/Skins/ToShop","ConfirmSkinPanel":"Canvas/Confirm","UndressButton":"Canvas/Skins/Undress","IconFolder":"ui/icons"}],
        "children": [
          { "name": "Name", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] },
          { "name": "RarityBack", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}],
            "children": [
              { "name": "RarityText", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
            ] },
          { "name": "Tabs", "components": [{"type":"RectTransform","sizeDelta":[800,80]}, {"type":"Image"}, {"type":"ScrollRect","content":"Canvas/Skins/Tabs/Row","horizontal":true,"vertical":false}],
            "children": [
              { "name": "Row", "components": [{"type":"RectTransform","sizeDelta":[1200,80]}, {"type":"HorizontalLayoutGroup","spacing":10}],
                "children": [
                  { "name": "TabBody", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}] },
                  { "name": "TabBodypart", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}] },
                  { "name": "TabEye", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}] },
                  { "name": "TabHead", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}] },
                  { "name": "TabFace", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}] },
                  { "name": "TabTail", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}] }
                ] }
            ] },
          { "name": "List", "components": [{"type":"RectTransform","sizeDelta":[620,600]}, {"type":"Image"}, {"type":"ScrollRect","content":"Canvas/Skins/List/Content"}],
            "children": [
              { "name": "Content", "components": [{"type":"RectTransform","anchor":[0,1],"pivot":[0,1],"sizeDelta":[600,100]}, {"type":"VerticalLayoutGroup","spacing":10}, {"type":"ContentSizeFitter","verticalFit":"PreferredSize"}],
                "children": [
                  { "name": "OpenHeader", "components": [{"type":"RectTransform","sizeDelta":[600,40]}, {"type":"Text","text":"Open"}] },
                  { "name": "OpenContent", "components": [{"type":"RectTransform","sizeDelta":[600,10]}, {"type":"GridLayoutGroup","cellSize":[100,100],"spacing":[10,10],"constraint":"FixedColumnCount","constraintCount":5}],
                    "children": [
                      { "name": "Panel", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"SkinPanel","SkinIcon":"Canvas/Skins/List/Content/OpenContent/Panel/Icon","UseIcon":"Canvas/Skins/List/Content/OpenContent/Panel/Use"}],
                        "children": [
                          { "name": "Icon", "components": [{"type":"RectTransform","sizeDelta":[80,80]}, {"type":"Image"}] },
                          { "name": "Use", "active": false, "components": [{"type":"RectTransform","sizeDelta":[20,20]}, {"type":"Image"}] }
                        ] }
                    ] },
                  { "name": "ShopHeader", "components": [{"type":"RectTransform","sizeDelta":[600,40]}, {"type":"Text","text":"Shop"}] },
                  { "name": "ShopContent", "components": [{"type":"RectTransform","sizeDelta":[600,10]}, {"type":"GridLayoutGroup","cellSize":[100,100],"spacing":[10,10],"constraint":"FixedColumnCount","constraintCount":5}],
                    "children": [
                      { "name": "Panel", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"SkinPanel","SkinIcon":"Canvas/Skins/List/Content/ShopContent/Panel/Icon","UseIcon":"Canvas/Skins/List/Content/ShopContent/Panel/Use"}],
                        "children": [
                          { "name": "Icon", "components": [{"type":"RectTransform","sizeDelta":[80,80]}, {"type":"Image"}] },
                          { "name": "Use", "active": false, "components": [{"type":"RectTransform","sizeDelta":[20,20]}, {"type":"Image"}] }
                        ] }
                    ] },
                  { "name": "GetHeader", "components": [{"type":"RectTransform","sizeDelta":[600,40]}, {"type":"Text","text":"Get"}] },
                  { "name": "GetContent", "components": [{"type":"RectTransform","sizeDelta":[600,10]}, {"type":"GridLayoutGroup","cellSize":[100,100],"spacing":[10,10],"constraint":"FixedColumnCount","constraintCount":5}],
                    "children": [
                      { "name": "Panel", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"SkinPanel","SkinIcon":"Canvas/Skins/List/Content/GetContent/Panel/Icon","UseIcon":"Canvas/Skins/List/Content/GetContent/Panel/Use"}],
                        "children": [
                          { "name": "Icon", "components": [{"type":"RectTransform","sizeDelta":[80,80]}, {"type":"Image"}] },
                          { "name": "Use", "active": false, "components": [{"type":"RectTransform","sizeDelta":[20,20]}, {"type":"Image"}] }
                        ] }
                    ] },
                  { "name": "CloseHeader", "components": [{"type":"RectTransform","sizeDelta":[600,40]}, {"type":"Text","text":"Close"}] },
                  { "name": "CloseContent", "components": [{"type":"RectTransform","sizeDelta":[600,10]}, {"type":"GridLayoutGroup","cellSize":[100,100],"spacing":[10,10],"constraint":"FixedColumnCount","constraintCount":5}],
                    "children": [
                      { "name": "Panel", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"SkinPanel","SkinIcon":"Canvas/Skins/List/Content/CloseContent/Panel/Icon","UseIcon":"Canvas/Skins/List/Content/CloseContent/Panel/Use"}],
                        "children": [
                          { "name": "Icon", "components": [{"type":"RectTransform","sizeDelta":[80,80]}, {"type":"Image"}] },
                          { "name": "Use", "active": false, "components": [{"type":"RectTransform","sizeDelta":[20,20]}, {"type":"Image"}] }
                        ] }
                    ] }
                ] }
            ] },
          { "name": "Buy", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}],
            "children": [
              { "name": "Label", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
            ] },
          { "name": "ToShop", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}, {"type":"OpenScreenButton","openTypeScreen":"Shop"}] },
          { "name": "Undress", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}] }
        ] },
      { "name": "Shop", "components": [{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}, {"type":"ShopWindow","TimerText":"Canvas/Shop/Timer","PartSkinPanels":["Canvas/Shop/Part0","Canvas/Shop/Part1","Canvas/Shop/Part2","Canvas/Shop/Part3","Canvas/Shop/Part4"],"DiscountPartSkinPanels":["Canvas/Shop/Discount0","Canvas/Shop/Discount1"],"FullSkinPanels":["Canvas/Shop/Full0","Canvas/Shop/Full1"],"ConfirmSkinPanel":"Canvas/Confirm","IconFolder":"ui/icons"}],
        "children": [
          { "name": "Timer", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] },
          { "name": "Part0", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"ShopPartSkinPanel","CostText":"Canvas/Shop/Part0/Cost/Text","CostPanel":"Canvas/Shop/Part0/Cost","SellPanel":"Canvas/Shop/Part0/Sold","ActiveObj":["Canvas/Shop/Part0/Offer"],"UnactiveObj":["Canvas/Shop/Part0/Empty"],"Icon":"Canvas/Shop/Part0/Offer"}],
            "children": [
              { "name": "Offer", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}] },
              { "name": "Empty", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Cost", "components": [{"type":"RectTransform","sizeDelta":[100,100]}],
                "children": [
                  { "name": "Text", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
                ] },
              { "name": "Sold", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] }
            ] },
          { "name": "Part1", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"ShopPartSkinPanel","CostText":"Canvas/Shop/Part1/Cost/Text","CostPanel":"Canvas/Shop/Part1/Cost","SellPanel":"Canvas/Shop/Part1/Sold","ActiveObj":["Canvas/Shop/Part1/Offer"],"UnactiveObj":["Canvas/Shop/Part1/Empty"],"Icon":"Canvas/Shop/Part1/Offer"}],
            "children": [
              { "name": "Offer", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}] },
              { "name": "Empty", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Cost", "components": [{"type":"RectTransform","sizeDelta":[100,100]}],
                "children": [
                  { "name": "Text", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
                ] },
              { "name": "Sold", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] }
            ] },
          { "name": "Part2", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"ShopPartSkinPanel","CostText":"Canvas/Shop/Part2/Cost/Text","CostPanel":"Canvas/Shop/Part2/Cost","SellPanel":"Canvas/Shop/Part2/Sold","ActiveObj":["Canvas/Shop/Part2/Offer"],"UnactiveObj":["Canvas/Shop/Part2/Empty"],"Icon":"Canvas/Shop/Part2/Offer"}],
            "children": [
              { "name": "Offer", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}] },
              { "name": "Empty", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Cost", "components": [{"type":"RectTransform","sizeDelta":[100,100]}],
                "children": [
                  { "name": "Text", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
                ] },
              { "name": "Sold", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] }
            ] },
          { "name": "Part3", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"ShopPartSkinPanel","CostText":"Canvas/Shop/Part3/Cost/Text","CostPanel":"Canvas/Shop/Part3/Cost","SellPanel":"Canvas/Shop/Part3/Sold","ActiveObj":["Canvas/Shop/Part3/Offer"],"UnactiveObj":["Canvas/Shop/Part3/Empty"],"Icon":"Canvas/Shop/Part3/Offer"}],
            "children": [
              { "name": "Offer", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}] },
              { "name": "Empty", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Cost", "components": [{"type":"RectTransform","sizeDelta":[100,100]}],
                "children": [
                  { "name": "Text", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
                ] },
              { "name": "Sold", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] }
            ] },
          { "name": "Part4", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"ShopPartSkinPanel","CostText":"Canvas/Shop/Part4/Cost/Text","CostPanel":"Canvas/Shop/Part4/Cost","SellPanel":"Canvas/Shop/Part4/Sold","ActiveObj":["Canvas/Shop/Part4/Offer"],"UnactiveObj":["Canvas/Shop/Part4/Empty"],"Icon":"Canvas/Shop/Part4/Offer"}],
            "children": [
              { "name": "Offer", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}] },
              { "name": "Empty", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Cost", "components": [{"type":"RectTransform","sizeDelta":[100,100]}],
                "children": [
                  { "name": "Text", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
                ] },
              { "name": "Sold", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] }
            ] },
          { "name": "Discount0", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"ShopDiscountPartSkinPanel","CostText":"Canvas/Shop/Discount0/Cost/Text","CostPanel":"Canvas/Shop/Discount0/Cost","SellPanel":"Canvas/Shop/Discount0/Sold","ActiveObj":["Canvas/Shop/Discount0/Offer"],"UnactiveObj":["Canvas/Shop/Discount0/Empty"],"Icon":"Canvas/Shop/Discount0/Offer","OldCostText":"Canvas/Shop/Discount0/Old"}],
            "children": [
              { "name": "Offer", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}] },
              { "name": "Empty", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Cost", "components": [{"type":"RectTransform","sizeDelta":[100,100]}],
                "children": [
                  { "name": "Text", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
                ] },
              { "name": "Sold", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Old", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
            ] },
          { "name": "Discount1", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"ShopDiscountPartSkinPanel","CostText":"Canvas/Shop/Discount1/Cost/Text","CostPanel":"Canvas/Shop/Discount1/Cost","SellPanel":"Canvas/Shop/Discount1/Sold","ActiveObj":["Canvas/Shop/Discount1/Offer"],"UnactiveObj":["Canvas/Shop/Discount1/Empty"],"Icon":"Canvas/Shop/Discount1/Offer","OldCostText":"Canvas/Shop/Discount1/Old"}],
            "children": [
              { "name": "Offer", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}] },
              { "name": "Empty", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Cost", "components": [{"type":"RectTransform","sizeDelta":[100,100]}],
                "children": [
                  { "name": "Text", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
                ] },
              { "name": "Sold", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Old", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
            ] },
          { "name": "Full0", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"ShopFullSkinPanel","CostText":"Canvas/Shop/Full0/Cost/Text","CostPanel":"Canvas/Shop/Full0/Cost","SellPanel":"Canvas/Shop/Full0/Sold","ActiveObj":["Canvas/Shop/Full0/Offer"],"UnactiveObj":["Canvas/Shop/Full0/Empty"],"SkinMenu":"Canvas/Shop/Full0/Figure"}],
            "children": [
              { "name": "Offer", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Empty", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Cost", "components": [{"type":"RectTransform","sizeDelta":[100,100]}],
                "children": [
                  { "name": "Text", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
                ] },
              { "name": "Sold", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Figure", "components": [{"type":"CharacterSkinsMenuController","IsStartCurSkin":false,"CharSkins":[{"Type":"Body","SkinObjsUnder":"Canvas/Shop/Full0/Figure/Parts"},{"Type":"Bodypart","SkinObjsUnder":"Canvas/Shop/Full0/Figure/Parts"},{"Type":"Eye","SkinObjsUnder":"Canvas/Shop/Full0/Figure/Parts"},{"Type":"Head","SkinObjsUnder":"Canvas/Shop/Full0/Figure/Parts"},{"Type":"Face","SkinObjsUnder":"Canvas/Shop/Full0/Figure/Parts"},{"Type":"Tail","SkinObjsUnder":"Canvas/Shop/Full0/Figure/Parts"}]}],
                "children": [
                  { "name": "Parts", "children": [{"name": "Body_Default"}, {"name": "Body_Striped"}, {"name": "Body_Camo"}, {"name": "Body_Knight"}, {"name": "Body_Ninja"}, {"name": "Body_Gold"}, {"name": "Eye_Default"}, {"name": "Eye_Sleepy"}, {"name": "Eye_Angry"}, {"name": "Eye_Cyclops"}, {"name": "Eye_Star"}, {"name": "Eye_Diamond"}, {"name": "Face_Default"}, {"name": "Face_Grin"}, {"name": "Face_Mustache"}, {"name": "Face_Beard"}, {"name": "Face_Mask"}, {"name": "Face_Skull"}, {"name": "Head_Cap"}, {"name": "Head_Horns"}, {"name": "Head_Helmet"}, {"name": "Head_Halo"}, {"name": "Head_Crown"}, {"name": "Bodypart_Cape"}, {"name": "Bodypart_Backpack"}, {"name": "Bodypart_Wings"}, {"name": "Bodypart_Jetpack"}, {"name": "Tail_Cat"}, {"name": "Tail_Fox"}, {"name": "Tail_Dragon"}, {"name": "Tail_Peacock"}] }
                ] }
            ] },
          { "name": "Full1", "components": [{"type":"RectTransform","sizeDelta":[100,100]}, {"type":"Image"}, {"type":"Button"}, {"type":"ShopFullSkinPanel","CostText":"Canvas/Shop/Full1/Cost/Text","CostPanel":"Canvas/Shop/Full1/Cost","SellPanel":"Canvas/Shop/Full1/Sold","ActiveObj":["Canvas/Shop/Full1/Offer"],"UnactiveObj":["Canvas/Shop/Full1/Empty"],"SkinMenu":"Canvas/Shop/Full1/Figure"}],
            "children": [
              { "name": "Offer", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Empty", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Cost", "components": [{"type":"RectTransform","sizeDelta":[100,100]}],
                "children": [
                  { "name": "Text", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
                ] },
              { "name": "Sold", "components": [{"type":"RectTransform","sizeDelta":[100,100]}] },
              { "name": "Figure", "components": [{"type":"CharacterSkinsMenuController","IsStartCurSkin":false,"CharSkins":[{"Type":"Body","SkinObjsUnder":"Canvas/Shop/Full1/Figure/Parts"},{"Type":"Bodypart","SkinObjsUnder":"Canvas/Shop/Full1/Figure/Parts"},{"Type":"Eye","SkinObjsUnder":"Canvas/Shop/Full1/Figure/Parts"},{"Type":"Head","SkinObjsUnder":"Canvas/Shop/Full1/Figure/Parts"},{"Type":"Face","SkinObjsUnder":"Canvas/Shop/Full1/Figure/Parts"},{"Type":"Tail","SkinObjsUnder":"Canvas/Shop/Full1/Figure/Parts"}]}],
                "children": [
                  { "name": "Parts", "children": [{"name": "Body_Default"}, {"name": "Body_Striped"}, {"name": "Body_Camo"}, {"name": "Body_Knight"}, {"name": "Body_Ninja"}, {"name": "Body_Gold"}, {"name": "Eye_Default"}, {"name": "Eye_Sleepy"}, {"name": "Eye_Angry"}, {"name": "Eye_Cyclops"}, {"name": "Eye_Star"}, {"name": "Eye_Diamond"}, {"name": "Face_Default"}, {"name": "Face_Grin"}, {"name": "Face_Mustache"}, {"name": "Face_Beard"}, {"name": "Face_Mask"}, {"name": "Face_Skull"}, {"name": "Head_Cap"}, {"name": "Head_Horns"}, {"name": "Head_Helmet"}, {"name": "Head_Halo"}, {"name": "Head_Crown"}, {"name": "Bodypart_Cape"}, {"name": "Bodypart_Backpack"}, {"name": "Bodypart_Wings"}, {"name": "Bodypart_Jetpack"}, {"name": "Tail_Cat"}, {"name": "Tail_Fox"}, {"name": "Tail_Dragon"}, {"name": "Tail_Peacock"}] }
                ] }
            ] }
        ] },
      { "name": "Settings", "components": [{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}, {"type":"SettingWindow","MusicButton":"Canvas/Settings/Music","MusicText":"Canvas/Settings/Music/Label","SoundButton":"Canvas/Settings/Sound","SoundText":"Canvas/Settings/Sound/Label","LanguageDropdown":"Canvas/Settings/Language"}],
        "children": [
          { "name": "Music", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}],
            "children": [
              { "name": "Label", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
            ] },
          { "name": "Sound", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}],
            "children": [
              { "name": "Label", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
            ] },
          { "name": "Language", "components": [{"type":"RectTransform","sizeDelta":[300,60]}, {"type":"Dropdown"}] }
        ] },
      { "name": "Top", "components": [{"type":"RectTransform","sizeDelta":[1920,100]}, {"type":"TopPanel","HeaderObj":"Canvas/Top/Header","HeaderText":"Canvas/Top/Header/Text","SoftMoneyText":"Canvas/Top/Money"}],
        "children": [
          { "name": "Header", "components": [{"type":"RectTransform","sizeDelta":[100,100]}],
            "children": [
              { "name": "Text", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
            ] },
          { "name": "Money", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
        ] },
      { "name": "Confirm", "active": false, "components": [{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}, {"type":"Image"}, {"type":"ModalPanel"}, {"type":"ConfirmSkinPanel","BuyButton":"Canvas/Confirm/Buy","CancelButtons":["Canvas/Confirm/Cancel"],"BuyButtonText":"Canvas/Confirm/Buy/Label","DescText":"Canvas/Confirm/Desc","CountText":"Canvas/Confirm/Count"}],
        "children": [
          { "name": "Buy", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}],
            "children": [
              { "name": "Label", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
            ] },
          { "name": "Cancel", "components": [{"type":"RectTransform","sizeDelta":[120,60]}, {"type":"Image"}, {"type":"Button"}, {"type":"BackButton"}] },
          { "name": "Desc", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] },
          { "name": "Count", "components": [{"type":"RectTransform","sizeDelta":[200,40]}, {"type":"Text"}] }
        ] }
    ] }
] })json";

}  // namespace windows_test
