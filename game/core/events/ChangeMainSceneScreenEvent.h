#pragma once
// Asks the window manager to open the window of Type (Previous: go back).
#include <any>
#include <utility>

#include "game/core/EventRecord.h"
#include "game/ui/MainSceneScreenType.h"

namespace Kelvash::MainSceneScreen {

class ChangeMainSceneScreenEvent : public EventRecord {
 public:
  explicit ChangeMainSceneScreenEvent(MainSceneScreenType type, bool canReopen = false, std::any param = {})
      : Type(type), CanReopen(canReopen), Param(std::move(param)) {}

  MainSceneScreenType Type;
  bool CanReopen;
  std::any Param;  // handed to the window it opens; empty for none
};

}  // namespace Kelvash::MainSceneScreen
