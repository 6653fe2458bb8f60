#pragma once
// What the widget walk needs to know of a component (is it a graphic, a button, a
// scroll view...), found once per component class with dynamic_cast and then looked
// up by the class's type_info address. A walk used to run eight dynamic_casts on
// every component of every widget every frame, each of which may compare class
// names as strings; a look-up is one typeid and a short scan. Two type_info objects
// for one class (possible across shared libraries) only cost a second entry.
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

enum WidgetKind : uint16_t {
  kWidgetGraphic = 1 << 0,
  kWidgetButton = 1 << 1,
  kWidgetDropdown = 1 << 2,
  kWidgetScrollRect = 1 << 3,
  kWidgetTouchControls = 1 << 4,
  kWidgetOnScreenControl = 1 << 5,  // an on-screen joystick or button
};

class WidgetKinds {
 public:
  WidgetKinds() { _known.reserve(64); }
  /// The WidgetKind bits of the component's class.
  uint16_t Of(const Component& component);

 private:
  struct Known {
    const std::type_info* type;
    uint16_t kinds;
  };
  std::vector<Known> _known;  // tens of classes: a scan beats hashing
};

}  // namespace engine
