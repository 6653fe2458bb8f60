#pragma once
// Shows its object only while one of the listed menu windows is open (hidden
// until the first window opens, and by every window when the list is empty).
#include <vector>

#include "engine/core/Component.h"
#include "game/core/di/ContainerHooks.h"
#include "game/ui/MainSceneScreenType.h"

class EventManager;

namespace Kelvash::MainSceneScreen {
class OpenScreenMainSceneEvent;
}

class ShowObjHelper final : public engine::Component, public Kelvash::Core::IInjectable {
 public:
  // Also from the destructor: an object that never became active gets no OnDestroy.
  ~ShowObjHelper() override;
  std::vector<Kelvash::MainSceneScreen::MainSceneScreenType> TypeWindowOpens;

  void Inject(Kelvash::Core::ServiceScope& scope) override;
  void OnOpenScreen(const Kelvash::MainSceneScreen::OpenScreenMainSceneEvent& data);

 protected:
  void OnDestroy() override;

 private:
  void Unsubscribe();

  EventManager* _eventManager = nullptr;
};
