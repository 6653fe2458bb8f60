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
#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
