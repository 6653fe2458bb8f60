#pragma once
// Simulation aid for headless matches: the player's fighter is driven by the same
// bot mind as every other fighter. Put on the object of a LevelController; at the
// hand-over it gives the player's fighter a copy of the controller's bot mind with
// every other fighter as targets and takes the controls' hold on its input, so
// that only the mind steers it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Kelvash::Level {

class LevelController;

class MatchAutoplay final : public engine::Component {
 public:
  bool Attached() const { return _controller.Get() != nullptr; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnHandedOver(LevelController* controller);

  engine::Ref<LevelController> _controller;
};

}  // namespace Kelvash::Level
