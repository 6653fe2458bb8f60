#pragma once
// A clickable widget bound to one operation: on creation the button on the same
// object loses every listener it had (editor ones included) and gets one that
// calls OnButton(), after asking the sound module (when one is bound) for its
// click sound. Subclasses say what a press does.
#include <string>

#include "engine/core/Component.h"
#include "game/core/di/ContainerHooks.h"

class EventManager;
namespace Kelvash::Core {
class IClickSoundPlayer;
}
namespace engine {
class Button;
}

namespace Kelvash::Buttons {

class BaseButton : public engine::Component, public Core::IInjectable {
 public:
  /// The sound a press asks for (played by the sound module, not here).
  std::string StringClickSound = "tap";

  virtual void OnButton() {}
  void Inject(Core::ServiceScope& scope) override;

  engine::Button* Widget() const { return _button; }

 protected:
  void Awake() override;

  EventManager* _eventManager = nullptr;
  Core::IClickSoundPlayer* _clickSounds = nullptr;
  engine::Button* _button = nullptr;

 private:
  /// The widget's one listener: the click sound, then OnButton().
  void Click();
};

}  // namespace Kelvash::Buttons
