#pragma once
// Fills the Text on its object with a localized term, again whenever the language
// changes. For labels whose words never change otherwise (button captions, titles).
#include <string>

#include "engine/core/Component.h"
#include "game/core/di/ContainerHooks.h"

class EventManager;

namespace Kelvash::UI {

class LocalizedText final : public engine::Component, public Core::IInjectable {
 public:
  ~LocalizedText() override;
  std::string Key;

  void Inject(Core::ServiceScope& scope) override;
  /// Writes the term of Key in the current language.
  void Refresh();

 protected:
  void Awake() override { Refresh(); }
  void OnEnable() override { Refresh(); }

 private:
  EventManager* _eventManager = nullptr;
};

}  // namespace Kelvash::UI
