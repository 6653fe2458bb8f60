#pragma once
// Content names and fields of the widget components:
//   "RectTransform": anchorMin, anchorMax, anchor (both), pivot, sizeDelta, anchoredPosition
//   "Canvas": referenceResolution, matchWidthOrHeight, sortingOrder
//   "Text": text, fontSize, bold, color, alignment ("MiddleCenter", ...), shadow, raycastTarget
//   "Image": color, sprite ("rounded", "circle" or a picture path in content), cornerRadius,
//            imageType ("Simple", "Filled"), fillMethod ("Horizontal", "Vertical", "Radial360"),
//            fillAmount, fillFromEnd, outline, raycastTarget
//   "Button": interactable, targetGraphic (object path)
//   "OnScreenButton": key (KeyCode name), padButton ("South", ...), idleAlpha, pressedAlpha
//   "OnScreenJoystick": handle (object path), handleRange, deadZone, keyboardAndGamepad
//   "Dropdown": options, value, fontSize, textColor, listColor, color
//   "ScrollRect": content (object path), horizontal, vertical, scrollSensitivity
//   "EventTrigger": no fields
//   "RawImage": camera (object path of the Camera whose picture it shows), color
//   "ModalPanel", "BackButton", "TouchControls": no fields
//   "VerticalLayoutGroup", "HorizontalLayoutGroup": padding [left, right, top, bottom], spacing,
//            childAlignment ("UpperLeft", ...), childForceExpandCross
//   "GridLayoutGroup": padding, cellSize, spacing [x, y], childAlignment,
//            constraint ("Flexible", "FixedColumnCount", "FixedRowCount"), constraintCount
//   "ContentSizeFitter": horizontalFit, verticalFit ("Unconstrained", "PreferredSize")
//   "LayoutElement": preferredWidth, preferredHeight, ignoreLayout
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry);
/// The layout groups, size fitter and layout element (part of the above).
void RegisterLayoutComponents(ComponentRegistry& registry);
/// Reads a TextAnchor by name ("UpperLeft" ... "LowerRight").
bool ReadTextAnchor(const FieldReader& f, std::string_view key, TextAnchor& out);

}  // namespace engine
