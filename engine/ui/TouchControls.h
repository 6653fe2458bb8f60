#pragma once
// Marks the root of on-screen play controls (joystick, action buttons). On a
// desktop they are not drawn and catch no pointers until the first touch is
// seen; they keep working from the keyboard and gamepad meanwhile, since only
// their drawing is held back.
#include "engine/core/Component.h"

namespace engine {

class TouchControls final : public Component {};

}  // namespace engine
