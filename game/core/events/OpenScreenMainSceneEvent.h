#pragma once
// A menu window has just been opened.
#include "game/core/EventRecord.h"

namespace Kelvash::MainSceneScreen {

class BaseMainSceneScreen;

class OpenScreenMainSceneEvent : public EventRecord {
 public:
  explicit OpenScreenMainSceneEvent(BaseMainSceneScreen* screen) : Screen(screen) {}

  // The window lives in the menu scene, which outlives any delivery of this record.
  BaseMainSceneScreen* Screen;
};

}  // namespace Kelvash::MainSceneScreen
