#pragma once
// Asks the window manager to go back to the previous window.
#include "game/core/EventRecord.h"

namespace Kelvash::MainSceneScreen {

class PreviosMainSceneScreenEvent : public EventRecord {};

}  // namespace Kelvash::MainSceneScreen
