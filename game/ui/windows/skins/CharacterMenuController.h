#pragma once
// The live fighter figure beside the menu windows: it stands where the open
// window wants it, plays idle poses (cycling random ones if asked), shows the
// worn skins or a previewed one, and after a win hops and rights itself.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/routines/RoutineScheduler.h"
#include "framework/time_management/IUpdatable.h"
#include "game/core/di/ContainerHooks.h"

class EventManager;

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine
namespace Kelvash::Skins {
class ChangePlayerSkinEvent;
class ShowActiveSkinEvent;
}  // namespace Kelvash::Skins
namespace Kelvash::MainSceneScreen {
class OpenScreenMainSceneEvent;
}

namespace Kelvash::Character {

class CharacterSkinsMenuController;

class CharacterMenuController final : public engine::Component,
                                      public Core::IInjectable,
                                      public Torvane::TimeManagement::IUpdatable {
 public:
  engine::GameObject* CharObject = nullptr;
  CharacterSkinsMenuController* SkinController = nullptr;
  /// Ignore screen changes and skin events; never refresh the figure's skins.
  bool NotSettingAnimAnfPos = false;
  std::vector<engine::Animator*> Animators;
  std::string IdleAnimation;
  std::string WinAnimation;
  std::vector<std::string> IdleAnimations;
  bool IsRandom = false;
  /// Seconds between random idle triggers.
  float DurationAnimation = 10.0f;
  engine::Transform* MainPos = nullptr;
  engine::Transform* SkinShopPos = nullptr;
  engine::Transform* SkinPos = nullptr;
  engine::Transform* BattlepassPos = nullptr;
  /// Look-ahead factor and strength of the self-righting torque after a win hop.
  float _stability = 0.3f;
  float _stabilitySpeed = 2.0f;
  /// Velocity change of the win hop, m/s.
  engine::Vec3 _jumpVelocity{0.0f, 3.75f, 0.0f};

  CharacterMenuController();
  ~CharacterMenuController() override;
  void Inject(Core::ServiceScope& scope) override;
  void SetEventManager(EventManager* events) { _eventManager = events; }

  void SetIdle();
  void SetWin();
  void SetAnimation(const std::string& trigger);
  void SetRandomAnimation();
  void SetForMain();
  void SetForShop();
  void SetForShopSkin();
  void SetForSkin();
  void SetForSetting();
  void SetVisibleCharObject(bool visible);
  void SetActiveSkin();

  void OnChangePlayerSkin(const Skins::ChangePlayerSkinEvent& e);
  void OnOpenScreenMainScene(const MainSceneScreen::OpenScreenMainSceneEvent& e);
  void OnShowActiveSkin();

  void OnUpdate() override;
  int32_t GetInstanceID() const override { return engine::Object::GetInstanceID(); }
  /// Whether a random-idle routine is running (at most one ever is).
  bool RandomIdleRunning() const;

 protected:
  void Awake() override;
  /// Keeps the figure on its stand point when that moves (a screen anchor after a resize).
  void LateUpdate() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  engine::Routine RandomIdle();
  void StandAt(engine::Transform* pos);
  static void PlaceStandPoint(engine::Transform& pos);
  void Subscribe();
  void Unsubscribe();

  EventManager* _eventManager = nullptr;
  engine::Rigidbody* _rigidbody = nullptr;
  engine::RoutineHandle _randomIdle;
  bool _subscribed = false;
  /// Where the figure stands (null while hidden) and that point's position when it went there.
  engine::Transform* _standPoint = nullptr;
  engine::Vec3 _standPlacedAt{0.0f};
};

}  // namespace Kelvash::Character
