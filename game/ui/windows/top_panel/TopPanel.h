#pragma once
// The strip above the menu windows: the soft-currency balance and the open
// window's title (none on the main menu), both following changes at once.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/core/di/ContainerHooks.h"

class EventManager;

namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace Kelvash::Currency {
class CurrencyManager;
}
namespace Kelvash::MainSceneScreen {
class OpenScreenMainSceneEvent;
struct MainSceneScreensConfig;
}  // namespace Kelvash::MainSceneScreen

namespace Kelvash::UI {

class TopPanel final : public engine::Component, public Core::IInjectable {
 public:
  engine::GameObject* HeaderObj = nullptr;
  engine::Text* HeaderText = nullptr;
  engine::Text* SoftMoneyText = nullptr;

  void Inject(Core::ServiceScope& scope) override;

  void SetHeader(const std::string& headerKey);
  void ChangeHeader();
  void OnOpenScreenMainScene(const MainSceneScreen::OpenScreenMainSceneEvent& e);
  void OnUpdateSoftMoney();
  void OnLocalizationUpdateEvent();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  EventManager* _eventManager = nullptr;
  const Currency::CurrencyManager* _currencyManager = nullptr;
  const MainSceneScreen::MainSceneScreensConfig* _windowsConfig = nullptr;
  std::optional<std::string> _headerLocKey;
  bool _subscribed = false;
};

}  // namespace Kelvash::UI
