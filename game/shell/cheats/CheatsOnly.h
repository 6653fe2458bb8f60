#pragma once
// Developer controls exist only in runs started with --cheats: this hides its
// object for good otherwise. The composition root binds DebugCheats.
#include "engine/core/Component.h"
#include "game/core/di/ContainerHooks.h"

namespace Kelvash::Cheats {

struct DebugCheats {
  bool Enabled = false;
};

class CheatsOnly final : public engine::Component, public Core::IInjectable {
 public:
  void Inject(Core::ServiceScope& scope) override;
};

}  // namespace Kelvash::Cheats
