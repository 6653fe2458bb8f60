#!/usr/bin/env python3
"""Writes the menu windows' prefabs:

  content/prefabs/ui/windows/MenuWindows.json    skins, shop and settings windows, the
                                                 purchase confirmation and the top panel
  content/prefabs/ui/windows/MenuCharacter.json  the live menu figure, its stand points and
                                                 the drag-to-turn pad

The menu scene places one copy of each. Layout units are those of a 1920 x 1080
canvas; anchors keep the windows usable from portrait to wide screens.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "prefabs", "ui", "windows")

PANEL = "#1d2550f0"
CARD = "#2d3a78"
CARD_DIM = "#252c52"
ACCENT = "#ffc53d"
BUY = "#3bb273"
SHOP = "#5b7cfa"
GREY = "#6c6f93"
WHITE = "#ffffff"
SOFT = "#c9d3ff"
PARTS = ["Body", "Bodypart", "Eye", "Head", "Face", "Tail"]


# --- small builders ---------------------------------------------------------

def node(name, components=None, children=None, active=True, **extra):
    n = {"name": name}
    n.update(extra)
    if not active:
        n["active"] = False
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def rect(anchor=None, pos=None, size=None, pivot=None, amin=None, amax=None):
    r = {"type": "RectTransform"}
    if anchor is not None:
        r["anchor"] = anchor
    if amin is not None:
        r["anchorMin"], r["anchorMax"] = amin, amax
    if pivot is not None:
        r["pivot"] = pivot
    r["sizeDelta"] = size if size is not None else [0, 0]
    if pos is not None:
        r["anchoredPosition"] = pos
    return r


def fill(inset=0):
    return rect(amin=[0, 0], amax=[1, 1], size=[-2 * inset, -2 * inset])


def box(color, radius=24, outline=False, raycast=True):
    b = {"type": "Image", "sprite": "rounded", "cornerRadius": radius, "color": color}
    if outline:
        b["outline"] = True
    if not raycast:
        b["raycastTarget"] = False
    return b


def label(name, key=None, text="", size=40, color=WHITE, bold=True, align="MiddleCenter", r=None):
    comps = [r or fill(), {"type": "Text", "text": text, "fontSize": size, "bold": bold, "shadow": True,
                           "color": color, "alignment": align}]
    if key:
        comps.append({"type": "LocalizedText", "key": key})
    return node(name, comps)


def button(name, r, color, key=None, text_name="Label", extra=None, children=None, size=40):
    kids = [label(text_name, key, size=size)] + (children or [])
    return node(name, [r, box(color, 30, True), {"type": "Button"}] + (extra or []), kids)


def coin(name="Coin", size=52, pos=None, anchor=None):
    return node(name, [rect(anchor=anchor or [0, 0.5], pos=pos or [size / 2 + 14, 0], size=[size, size]),
                       {"type": "Image", "sprite": "circle", "color": ACCENT, "outline": True, "raycastTarget": False}])


def back_button():
    return button("Back", rect(anchor=[0, 1], pivot=[0, 1], pos=[40, -150], size=[250, 96]), GREY, "Window.Back",
                  extra=[{"type": "OpenScreenButton", "openTypeScreen": "Previous"}, {"type": "BackButton"}])


def window(name, components, children):
    return node(name, [fill()] + components, children)


# --- skins window -------------------------------------------------------------

def skin_section(key, title_key, list_base):
    """A list's title and its grid with the one panel the window copies."""
    p = f"{list_base}/{key}Content/Panel"
    panel = node("Panel", [rect(size=[170, 170]), box(CARD, 22, True), {"type": "Button"},
                           {"type": "SkinPanel", "SkinIcon": f"{p}/Icon", "UseIcon": f"{p}/Use"}],
                 [node("Icon", [rect(size=[150, 150]), {"type": "Image", "raycastTarget": False}]),
                  node("Use", [rect(anchor=[1, 1], pivot=[1, 1], pos=[-6, -6], size=[100, 40]), box(BUY, 16, raycast=False)],
                       [label("Label", "Window.Skin.Worn", size=24)], active=False)])
    return [
        node(f"{key}Header", [rect(size=[100, 64]), {"type": "Text", "fontSize": 40, "bold": True, "shadow": True,
                                                      "color": SOFT, "alignment": "MiddleLeft"},
                              {"type": "LocalizedText", "key": title_key}]),
        node(f"{key}Content", [rect(size=[100, 10]),
                               {"type": "GridLayoutGroup", "cellSize": [170, 170], "spacing": [18, 18],
                                "constraint": "Flexible"}], [panel]),
    ]


def skins_window():
    w = "Skins"
    area = f"{w}/Area"
    content = f"{area}/List/Content"
    tabs = f"{area}/Tabs/Row"
    sections = (skin_section("Open", "Window.Skin.Owned", content) + skin_section("Shop", "Window.Skin.InShop", content)
                + skin_section("Get", "Window.Skin.ForSale", content) + skin_section("Close", "Window.Skin.ForSale", content))
    tab_buttons = [button("Tab" + p, rect(size=[160, 84]), GREY, "Window.Skin.Tab." + p, size=32) for p in PARTS]
    skins = {
        "type": "SkinsWindow",
        "HeaderText": f"{area}/Header/Name", "RarityBack": f"{area}/Header/Rarity",
        "RarityText": f"{area}/Header/Rarity/Label",
        "OpenHeader": f"{content}/OpenHeader", "HeaderContent": f"{content}/OpenContent",
        "HeaderSkinPanels": [f"{content}/OpenContent/Panel"],
        "ShopHeader": f"{content}/ShopHeader", "ShopContent": f"{content}/ShopContent",
        "ShopSkinPanels": [f"{content}/ShopContent/Panel"],
        "GetHeader": f"{content}/GetHeader", "GetContent": f"{content}/GetContent",
        "GetSkinPanels": [f"{content}/GetContent/Panel"],
        "CloseHeader": f"{content}/CloseHeader", "CloseContent": f"{content}/CloseContent",
        "CloseSkinPanels": [f"{content}/CloseContent/Panel"],
        "ContentSizeFitter": content, "HeaderButtonScrollRect": f"{area}/Tabs",
        "ButtonSkins": [{"TypeSkin": p, "Button": f"{tabs}/Tab{p}"} for p in PARTS],
        "ActiveButtonImage": "rounded", "UnactiveButtonImage": "rounded",
        "ActiveButtonColor": "#ff8c42", "UnactiveButtonColor": GREY,
        "BuySkinBtn": f"{area}/Actions/Buy", "BuySkinText": f"{area}/Actions/Buy/Label",
        "ShopButton": f"{area}/Actions/ToShop", "ConfirmSkinPanel": "Confirm",
        "UndressButton": f"{area}/Actions/TakeOff", "IconFolder": "ui/icons",
    }
    header = node("Header", [rect(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], pos=[0, -20], size=[-40, 90])], [
        node("Rarity", [rect(anchor=[1, 0.5], pivot=[1, 0.5], size=[220, 64]), box("#9aa0b8", 32, raycast=False)],
             [label("Label", size=30)]),
        label("Name", size=46, align="MiddleLeft", r=rect(amin=[0, 0], amax=[1, 1], pivot=[0.5, 0.5], size=[-250, 0],
                                                          pos=[-125, 0])),
    ])
    tab_bar = node("Tabs", [rect(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], pos=[0, -125], size=[-40, 96]),
                            {"type": "ScrollRect", "content": tabs, "horizontal": True, "vertical": False},
                            {"type": "Image", "color": "#00000000"}],
                   [node("Row", [rect(anchor=[0, 0.5], pivot=[0, 0.5], size=[100, 84]),
                                 {"type": "HorizontalLayoutGroup", "spacing": 10},
                                 {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}], tab_buttons)])
    lists = node("List", [rect(amin=[0, 0], amax=[1, 1], pivot=[0.5, 1], pos=[0, -235], size=[-40, -365]),
                          {"type": "Image", "color": "#0a103040"}, {"type": "ScrollRect", "content": content}],
                 [node("Content", [rect(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], size=[0, 100]),
                                   {"type": "VerticalLayoutGroup", "padding": [20, 20, 10, 20], "spacing": 14,
                                    "childForceExpandCross": True},
                                   {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], sections)])
    actions = node("Actions", [rect(amin=[0, 0], amax=[1, 0], pivot=[0.5, 0], pos=[0, 20], size=[-40, 96]),
                               {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleRight"}], [
        button("TakeOff", rect(size=[260, 96]), GREY, "Window.Skin.TakeOff"),
        button("ToShop", rect(size=[320, 96]), SHOP, "Window.Skin.ToShop",
               extra=[{"type": "OpenScreenButton", "openTypeScreen": "Shop"}]),
        button("Buy", rect(size=[320, 96]), BUY, None),
    ])
    area_node = node("Area", [rect(amin=[0.43, 0.03], amax=[0.985, 0.77], size=[0, 0]), box(PANEL, 36, True)],
                     [header, tab_bar, lists, actions])
    return window(w, [skins], [area_node, back_button()])


# --- shop window --------------------------------------------------------------

def shop_card(name, kind, base):
    p = f"{base}/{name}"
    look = {"CostText": f"{p}/Offer/Cost/Text", "CostPanel": f"{p}/Offer/Cost", "SellPanel": f"{p}/Offer/Sold",
            "ActiveObj": [f"{p}/Offer"], "UnactiveObj": [f"{p}/Empty"]}
    offer_kids = [
        node("Cost", [rect(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 14], size=[190, 60]), box("#0a1030c0", 28, raycast=False)],
             [coin(size=44), label("Text", size=38, r=rect(amin=[0, 0], amax=[1, 1], pos=[24, 0], size=[-48, 0]))]),
        node("Sold", [rect(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 14], size=[190, 60]), box(BUY, 28, raycast=False)],
             [label("Label", "Window.Shop.Sold", size=36)]),
    ]
    comps = []
    if kind == "ShopFullSkinPanel":
        comp = {"type": kind, "SkinMenu": f"{p}/Studio/Figure"}
        offer_kids.insert(0, node("View", [rect(amin=[0, 0], amax=[1, 1], pos=[0, 30], size=[-20, -80]),
                                           {"type": "RawImage", "camera": f"{p}/Studio/Camera"}]))
        size = [520, 320]
    else:
        comp = {"type": kind, "Icon": f"{p}/Offer/Icon"}
        offer_kids.insert(0, node("Icon", [rect(anchor=[0.5, 1], pivot=[0.5, 1], pos=[0, -10], size=[140, 140]),
                                           {"type": "Image", "raycastTarget": False}]))
        size = [230, 260]
    if kind == "ShopDiscountPartSkinPanel":
        comp["OldCostText"] = f"{p}/Offer/Old"
        comp["DiscountText"] = f"{p}/Offer/Ribbon/Label"
        offer_kids.append(label("Old", size=28, color="#ff9b9b", r=rect(anchor=[0.5, 0], pivot=[0.5, 0], pos=[0, 78],
                                                                          size=[200, 30])))
        offer_kids.append(node("Ribbon", [rect(anchor=[0, 1], pivot=[0, 1], pos=[8, -8], size=[96, 44]),
                                          box("#e5484d", 18, raycast=False)], [label("Label", size=28)]))
    comp.update(look)
    kids = [node("Offer", [fill()], offer_kids),
            node("Empty", [fill()], [label("Label", "Window.Shop.Empty", size=34, color=SOFT)], active=False)]
    if kind == "ShopFullSkinPanel":
        # The set's figure stands far from the menu scene with its own camera and is drawn into the card.
        studio = node("Studio", [], [
            node("Figure", [{"type": "CharacterSkinsMenuController", "IsStartCurSkin": False,
                             "CharSkins": [{"Type": t, "SkinObjsUnder": f"{p}/Studio/Figure/Rig/" + limb}
                                           for t, limb in [("Body", "Torso"), ("Bodypart", "Torso"), ("Eye", "Head"),
                                                           ("Head", "Head"), ("Face", "Head"), ("Tail", "Hips")]]}],
                 prefab="ui/figure/MenuFigure", position=[0, 0, 0], rotation=[0, 200, 0]),
            node("Camera", [{"type": "Camera", "fieldOfView": 29, "near": 0.3, "far": 12, "main": False,
                             "solidBackground": True, "backgroundColor": [0, 0, 0, 0], "renderTexture": [512, 256]}],
                 position=[0, 0.72, -3.3], rotation=[2, 0, 0]),
        ], position=[5000, 0, 0])
        kids.append(studio)
    return node(name, [rect(size=size), box(CARD, 26, True), {"type": "Button"}] + [comp] + comps, kids)


def shop_window():
    w = "Shop"
    content = f"{w}/Body/Content"
    cards = [shop_card(f"Part{i}", "ShopPartSkinPanel", f"{content}/Cards") for i in range(3)]
    cards += [shop_card(f"Discount{i}", "ShopDiscountPartSkinPanel", f"{content}/Cards") for i in range(2)]
    sets = [shop_card("Full0", "ShopFullSkinPanel", f"{content}/Sets")]
    shop = {"type": "ShopWindow", "TimerText": f"{content}/Heading/Timer/Text",
            "PartSkinPanels": [f"{content}/Cards/Part{i}" for i in range(3)],
            "DiscountPartSkinPanels": [f"{content}/Cards/Discount{i}" for i in range(2)],
            "FullSkinPanels": [f"{content}/Sets/Full0"], "ConfirmSkinPanel": "Confirm", "IconFolder": "ui/icons"}
    title = lambda name, key: node(name, [rect(size=[100, 50]), {"type": "Text", "fontSize": 40, "bold": True, "shadow": True,
                                                                 "color": SOFT, "alignment": "MiddleCenter"},
                                          {"type": "LocalizedText", "key": key}])
    timer = node("Timer", [rect(anchor=[1, 0.5], pivot=[1, 0.5], size=[480, 64]), box("#0a1030d0", 30, True)], [
        label("Caption", "Window.Shop.NewOffersIn", size=28, color=SOFT, align="MiddleLeft",
              r=rect(amin=[0, 0], amax=[1, 1], pos=[24, 0], size=[-48, 0])),
        label("Text", size=36, align="MiddleRight", r=rect(amin=[0, 0], amax=[1, 1], pos=[-24, 0], size=[-48, 0])),
    ])
    body = node("Body", [rect(amin=[0.03, 0.03], amax=[0.97, 0.77], size=[0, 0]), box(PANEL, 36, True),
                         {"type": "ScrollRect", "content": content}],
                [node("Content", [rect(amin=[0, 1], amax=[1, 1], pivot=[0.5, 1], size=[0, 100]),
                                  {"type": "VerticalLayoutGroup", "padding": [30, 30, 14, 20], "spacing": 16,
                                   "childForceExpandCross": True},
                                  {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [
                    node("Heading", [rect(size=[100, 64])], [
                        label("Title", "Window.Shop.Offers", size=40, color=SOFT, align="MiddleLeft",
                              r=rect(amin=[0, 0], amax=[1, 1], size=[0, 0])),
                        timer]),
                    node("Cards", [rect(size=[100, 10]), {"type": "GridLayoutGroup", "cellSize": [230, 260],
                                                            "spacing": [20, 20], "childAlignment": "UpperCenter"}], cards),
                    title("SetTitle", "Window.Shop.FullSet"),
                    node("Sets", [rect(size=[100, 10]), {"type": "GridLayoutGroup", "cellSize": [520, 320],
                                                           "spacing": [20, 20], "childAlignment": "UpperCenter"}], sets),
                ])])
    return window(w, [shop], [body, back_button()])


# --- settings window ----------------------------------------------------------

def setting_row(name, key, y, control):
    return node(name, [rect(anchor=[0.5, 1], pivot=[0.5, 1], pos=[0, y], size=[760, 110])], [
        label("Caption", key, size=44, align="MiddleLeft", r=rect(amin=[0, 0], amax=[0.5, 1], size=[0, 0])),
        control])


def settings_window():
    w = "Settings"
    box_path = f"{w}/Box"
    toggle = lambda name: button(name, rect(anchor=[1, 0.5], pivot=[1, 0.5], size=[300, 96]), SHOP, None)
    dropdown = node("Language", [rect(anchor=[1, 0.5], pivot=[1, 0.5], size=[380, 96]), box("#f2f4ff", 30, True),
                                 {"type": "Dropdown", "fontSize": 38},
                                 {"type": "EventTrigger"}])
    setting = {"type": "SettingWindow", "MusicButton": f"{box_path}/Music/Music", "MusicText": f"{box_path}/Music/Music/Label",
               "SoundButton": f"{box_path}/Sound/Sound", "SoundText": f"{box_path}/Sound/Sound/Label",
               "LanguageDropdown": f"{box_path}/Language/Language",
               "languageDropdownEventTrigger": f"{box_path}/Language/Language"}
    panel = node("Box", [rect(anchor=[0.5, 0.45], size=[900, 520]), box(PANEL, 40, True)], [
        setting_row("Music", "Window.Settings.Music", -60, toggle("Music")),
        setting_row("Sound", "Window.Settings.Sound", -200, toggle("Sound")),
        setting_row("Language", "Window.Settings.Language", -340, dropdown),
    ])
    return window(w, [setting], [panel, back_button()])


# --- confirmation and top panel ----------------------------------------------

def confirm_panel():
    c = "Confirm"
    inner = f"{c}/Box"
    panel = {"type": "ConfirmSkinPanel", "BuyButton": f"{inner}/Buy", "CancelButtons": [f"{inner}/Cancel"],
             "BuyButtonText": f"{inner}/Buy/Label", "DescText": f"{inner}/Desc", "Icon": f"{inner}/Price/Coin",
             "CountText": f"{inner}/Price/Count"}
    box_node = node("Box", [rect(anchor=[0.5, 0.5], size=[820, 540]), box("#243070", 40, True)], [
        label("Desc", size=48, r=rect(anchor=[0.5, 1], pivot=[0.5, 1], pos=[0, -50], size=[740, 120])),
        node("Price", [rect(anchor=[0.5, 0.5], pos=[0, 40], size=[320, 110]), box("#0a1030c0", 40, raycast=False)],
             [coin(size=72), label("Count", size=64, r=rect(amin=[0, 0], amax=[1, 1], pos=[40, 0], size=[-80, 0]))]),
        button("Buy", rect(anchor=[0.5, 0], pivot=[1, 0], pos=[-20, 50], size=[330, 110]), BUY, None, size=46),
        button("Cancel", rect(anchor=[0.5, 0], pivot=[0, 0], pos=[20, 50], size=[330, 110]), GREY,
               "Window.Confirmation.Cancel", extra=[{"type": "BackButton"}], size=46),
    ])
    return node(c, [fill(), {"type": "Image", "color": "#05081ac0"}, {"type": "ModalPanel"}, panel], [box_node],
                active=False)


def top_panel():
    t = "Top"
    return node(t, [fill(), {"type": "TopPanel", "HeaderObj": f"{t}/Header", "HeaderText": f"{t}/Header/Text",
                             "SoftMoneyText": f"{t}/Money/Text"}], [
        node("Money", [rect(anchor=[0, 1], pivot=[0, 1], pos=[40, -30], size=[300, 96]), box("#0a1030d0", 48, True)],
             [coin(size=64), label("Text", size=48, align="MiddleRight", r=rect(amin=[0, 0], amax=[1, 1], pos=[-24, 0],
                                                                               size=[-48, 0]))]),
        # Below the row of the balance and the settings button, which would leave no room in portrait.
        node("Header", [rect(anchor=[0.5, 1], pivot=[0.5, 1], pos=[0, -150], size=[480, 96]), box("#0a1030d0", 48, True)],
             [label("Text", size=50)], active=False),
    ])


def menu_windows():
    return node("MenuWindows", [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
                                 "sortingOrder": 1}],
                [skins_window(), shop_window(), settings_window(), confirm_panel(), top_panel()])


# --- menu figure --------------------------------------------------------------

def menu_character():
    limbs = [("Body", "Torso"), ("Bodypart", "Torso"), ("Eye", "Head"), ("Head", "Head"), ("Face", "Head"), ("Tail", "Hips")]
    figure = node("Figure", [
        {"type": "CharacterSkinsMenuController",
         "CharSkins": [{"Type": t, "SkinObjsUnder": "Figure/Rig/" + limb} for t, limb in limbs]},
    ], prefab="ui/figure/MenuFigure", position=[0, 0, 0], rotation=[0, 180, 0])
    # A stand point follows the screen: beside the buttons on a wide screen; on a tall one,
    # where the buttons stack across the bottom, above them (portrait).
    def stand(name, point, turn, portrait=None):
        anchor = {"type": "ScreenGroundAnchor", "viewportPoint": point}
        if portrait:
            anchor["portraitViewportPoint"] = portrait
        return node(name, [anchor], rotation=[0, 180 + turn, 0])

    controller = {"type": "CharacterMenuController", "CharObject": "Figure", "SkinController": "Figure",
                  "Animators": ["Figure"], "IdleAnimation": "Idle", "WinAnimation": "Win",
                  "IdleAnimations": ["Idle", "Wave", "Flex", "Look"], "IsRandom": True, "DurationAnimation": 6,
                  "MainPos": "MainPos", "SkinPos": "SkinPos", "SkinShopPos": "SkinPos"}
    pad = node("TouchCanvas", [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
                                "sortingOrder": -1}],
               [node("Pad", [rect(amin=[0.02, 0.03], amax=[0.6, 0.85], size=[0, 0]), {"type": "Image", "color": "#00000000"},
                             {"type": "EventTrigger"},
                             {"type": "RotationChar", "ObjRotation": "Figure", "TouchArea": "TouchCanvas/Pad"},
                             {"type": "ShowObjHelper", "typeWindowOpens": ["MainMenu", "Skins"]}])])
    return node("MenuCharacter", [controller], [figure, stand("MainPos", [0.16, 0.16], 15, portrait=[0.3, 0.3]),
                                                stand("SkinPos", [0.22, 0.12], 12),
                                                pad])


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, tree in [("MenuWindows", menu_windows()), ("MenuCharacter", menu_character())]:
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(tree, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
