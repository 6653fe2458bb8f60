/*
 * Turns a component into its WidgetKind bits, running the dynamic_casts when a class is first met
 * and answering later calls from _known.
 */
#include "engine/ui/WidgetKinds.h"

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TouchControls.h"

namespace engine {

uint16_t WidgetKinds::Of(const Component& component) {
  // typeid on a reference gives the object's actual class, so a subclass of Button gets an entry
  // of its own.
  const std::type_info* type = &typeid(component);
  for (const Known& k : _known)
    if (k.type == type) return k.kinds;
  const Component* c = &component;
  // Bits add up: a class that is both a Graphic and a Button gives 1 | 2 = 3. A result of 0 is
  // stored too, so plain components are not cast again.
  uint16_t kinds = 0;
  if (dynamic_cast<const Graphic*>(c)) kinds |= kWidgetGraphic;
  if (dynamic_cast<const Button*>(c)) kinds |= kWidgetButton;
  if (dynamic_cast<const Dropdown*>(c)) kinds |= kWidgetDropdown;
  if (dynamic_cast<const ScrollRect*>(c)) kinds |= kWidgetScrollRect;
  if (dynamic_cast<const TouchControls*>(c)) kinds |= kWidgetTouchControls;
  if (dynamic_cast<const OnScreenJoystick*>(c) || dynamic_cast<const OnScreenButton*>(c))
    kinds |= kWidgetOnScreenControl;
  _known.push_back({type, kinds});
  return kinds;
}

}  // namespace engine
