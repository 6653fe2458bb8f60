/*
 * Connects the widget names and fields used in content to the component classes. Each type that
 * has fields is registered with a reader function, which takes the values from a FieldReader and
 * passes them to the component's setters. A key that is not read leaves the component's own
 * default in place, so content lists only what differs. References to other objects, such as a
 * joystick's handle, go through ReadRef straight into the member.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/BackButton.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TouchControls.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Starts from the getter's value and calls the setter only when Read reports the key. T appears in
// no parameter, so it cannot be deduced and callers must name it, as in Field<float>.
template <class T, class C, class Get, class Set>
void Field(const FieldReader& f, std::string_view key, C& c, Get get, Set set) {
  T value = (c.*get)();
  if (f.Read(key, value)) (c.*set)(value);
}

// The readers of Text, Image, Dropdown and RawImage call this first. A new Graphic widget has to
// do the same for content to set its color and raycastTarget.
void ReadGraphic(Graphic& g, const FieldReader& f) {
  Field<Vec4>(f, "color", g, &Graphic::Color, &Graphic::SetColor);
  Field<bool>(f, "raycastTarget", g, &Graphic::RaycastTarget, &Graphic::SetRaycastTarget);
}

}  // namespace

// The result tells the caller whether there is a value to apply. A new TextAnchor value needs an
// entry in this table before content can name it.
bool ReadTextAnchor(const FieldReader& f, std::string_view key, TextAnchor& out) {
  return f.ReadEnum(key, out,
                    {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                     {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                     {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                     {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                     {"LowerRight", TextAnchor::LowerRight}});
}

void RegisterUiComponents(ComponentRegistry& registry) {
  RegisterLayoutComponents(registry);
  registry.Register<RectTransform>("RectTransform", [](RectTransform& r, const FieldReader& f) {
    Vec2 anchor;
    // The shorthand is applied before anchorMin and anchorMax, so either of them can override it:
    // anchor [0, 1] with anchorMax [1, 1] leaves only anchorMin at [0, 1].
    if (f.Read("anchor", anchor)) r.SetAnchor(anchor);
    Field<Vec2>(f, "anchorMin", r, &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
    Field<Vec2>(f, "anchorMax", r, &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
    Field<Vec2>(f, "pivot", r, &RectTransform::Pivot, &RectTransform::SetPivot);
    Field<Vec2>(f, "sizeDelta", r, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
    Field<Vec2>(f, "anchoredPosition", r, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
  });
  registry.Register<Canvas>("Canvas", [](Canvas& c, const FieldReader& f) {
    Field<Vec2>(f, "referenceResolution", c, &Canvas::ReferenceResolution, &Canvas::SetReferenceResolution);
    Field<float>(f, "matchWidthOrHeight", c, &Canvas::MatchWidthOrHeight, &Canvas::SetMatchWidthOrHeight);
    Field<int>(f, "sortingOrder", c, &Canvas::SortingOrder, &Canvas::SetSortingOrder);
  });
  registry.Register<Text>("Text", [](Text& t, const FieldReader& f) {
    ReadGraphic(t, f);
    std::string text;
    if (f.Read("text", text)) t.SetText(text);
    Field<float>(f, "fontSize", t, &Text::FontSize, &Text::SetFontSize);
    Field<bool>(f, "bold", t, &Text::Bold, &Text::SetBold);
    Field<bool>(f, "shadow", t, &Text::Shadow, &Text::SetShadow);
    TextAnchor a = t.Alignment();
    if (ReadTextAnchor(f, "alignment", a)) t.SetAlignment(a);
  });
  registry.Register<Image>("Image", [](Image& img, const FieldReader& f) {
    ReadGraphic(img, f);
    // The radius is used only when sprite is "rounded", and must be read before the sprite is
    // chosen. Without the key, rounded boxes get 16 canvas units.
    float radius = 16.0f;
    f.Read("cornerRadius", radius);
    std::string sprite;
    if (f.Read("sprite", sprite)) {
      // The two shape names are tested before the content folder, so a picture whose path is
      // exactly "circle" cannot be reached by that name. Any other text has to be an existing
      // content file, or the field is reported as an error.
      if (sprite == "rounded") img.SetSprite(Sprite::Rounded(radius));
      else if (sprite == "circle") img.SetSprite(Sprite::Circle());
      else if (f.Context().Database().ContentExists(sprite))
        img.SetSprite(Sprite::FromFile(f.Context().Database().ContentPath(sprite)));
      else f.Fail("sprite", "expected \"rounded\", \"circle\" or a picture in the content folder");
    }
    ImageType type = img.Type();
    if (f.ReadEnum("imageType", type, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}})) img.SetType(type);
    // The fill fields are read whatever imageType says, so content may set them on a Simple image
    // too.
    FillMethod method = img.GetFillMethod();
    if (f.ReadEnum("fillMethod", method,
                   {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                    {"Radial360", FillMethod::Radial360}}))
      img.SetFillMethod(method);
    Field<float>(f, "fillAmount", img, &Image::FillAmount, &Image::SetFillAmount);
    Field<bool>(f, "fillFromEnd", img, &Image::FillFromEnd, &Image::SetFillFromEnd);
    Field<bool>(f, "outline", img, &Image::Outline, &Image::SetOutline);
  });
  registry.Register<Button>("Button", [](Button& b, const FieldReader& f) {
    Field<bool>(f, "interactable", b, &Button::Interactable, &Button::SetInteractable);
    f.ReadRef("targetGraphic", b._target);
  });
  registry.Register<OnScreenButton>("OnScreenButton", [](OnScreenButton& b, const FieldReader& f) {
    std::string key;
    if (f.Read("key", key)) {
      auto k = KeyCodeFromName(key);
      // An unknown name leaves k empty, and the next line dereferences it, so this relies on Fail
      // not returning.
      if (!k) f.Fail("key", "expected a key name such as \"Space\" or \"E\"");
      b.SetKey(*k);
    }
    std::string pad;
    // Key and pad button are independent of each other: content may give one, both or neither, and
    // a missing one leaves its setter uncalled.
    if (f.Read("padButton", pad)) {
      auto p = GamepadButtonFromName(pad);
      if (!p) f.Fail("padButton", "expected South, East, West, North, Back, Start, ...");
      b.SetPadButton(*p);
    }
    Field<float>(f, "idleAlpha", b, &OnScreenButton::IdleAlpha, &OnScreenButton::SetIdleAlpha);
    Field<float>(f, "pressedAlpha", b, &OnScreenButton::PressedAlpha, &OnScreenButton::SetPressedAlpha);
  });
  registry.Register<OnScreenJoystick>("OnScreenJoystick", [](OnScreenJoystick& j, const FieldReader& f) {
    f.ReadRef("handle", j._handle);
    Field<float>(f, "handleRange", j, &OnScreenJoystick::HandleRange, &OnScreenJoystick::SetHandleRange);
    Field<float>(f, "deadZone", j, &OnScreenJoystick::DeadZone, &OnScreenJoystick::SetDeadZone);
    Field<bool>(f, "keyboardAndGamepad", j, &OnScreenJoystick::KeyboardAndGamepad,
                &OnScreenJoystick::SetKeyboardAndGamepad);
  });
  registry.Register<Dropdown>("Dropdown", [](Dropdown& d, const FieldReader& f) {
    ReadGraphic(d, f);
    std::vector<std::string> options;
    if (f.Read("options", options)) {
      // Clearing first makes the list in content replace the options already there instead of
      // adding to them.
      d.ClearOptions();
      d.AddOptions(options);
    }
    int value = 0;
    // The value comes after the options, so that the index is applied to the list just filled. It
    // uses the setter without notification, as reading content is not a choice by the player.
    if (f.Read("value", value)) d.SetValueWithoutNotify(value);
    Field<float>(f, "fontSize", d, &Dropdown::FontSize, &Dropdown::SetFontSize);
    Field<Vec4>(f, "textColor", d, &Dropdown::TextColor, &Dropdown::SetTextColor);
    Field<Vec4>(f, "listColor", d, &Dropdown::ListColor, &Dropdown::SetListColor);
  });
  registry.Register<ScrollRect>("ScrollRect", [](ScrollRect& s, const FieldReader& f) {
    f.ReadRef("content", s._content);
    Field<bool>(f, "horizontal", s, &ScrollRect::Horizontal, &ScrollRect::SetHorizontal);
    Field<bool>(f, "vertical", s, &ScrollRect::Vertical, &ScrollRect::SetVertical);
    Field<float>(f, "scrollSensitivity", s, &ScrollRect::ScrollSensitivity, &ScrollRect::SetScrollSensitivity);
  });
  // No reader is passed for a type without fields; registering the name is enough for content to
  // use it.
  registry.Register<EventTrigger>("EventTrigger");
  registry.Register<RawImage>("RawImage", [](RawImage& r, const FieldReader& f) {
    ReadGraphic(r, f);
    f.ReadRef("camera", r._camera);
  });
  registry.Register<ModalPanel>("ModalPanel");
  registry.Register<BackButton>("BackButton");
  registry.Register<TouchControls>("TouchControls");
}

}  // namespace engine
