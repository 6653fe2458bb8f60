/*
 * Places, animates and dresses the menu's character figure according to the screen that opens.
 * Events drive it: a screen change moves the figure to a stand point or hides it, and skin events
 * dress it again through SkinController. LateUpdate keeps it on a stand point that moves, while
 * OnUpdate balances the physics body once SetWin has launched it. NotSettingAnimAnfPos makes the
 * figure ignore these events and skip the active skin, though the idle animation still starts.
 */
#include "game/ui/windows/skins/CharacterMenuController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ScreenGroundAnchor.h"
#include "framework/time_management/UpdatableExtensions.h"
#include "game/core/EventManager.h"
#include "game/core/di/ServiceScope.h"
#include "game/core/events/ChangePlayerSkinEvent.h"
#include "game/core/events/OpenScreenMainSceneEvent.h"
#include "game/core/events/ShowActiveSkinEvent.h"
#include "game/shell/RandUtils.h"
#include "game/ui/BaseMainSceneScreen.h"
#include "game/ui/windows/skins/CharacterSkinsMenuController.h"

namespace Kelvash::Character {

using MainSceneScreen::MainSceneScreenType;

namespace {
constexpr float kRadiansToDegrees = 57.29578f;
const engine::Vec3 kHidden{0.0f, -1000.0f, 0.0f};  // below every camera's view
}  // namespace

// Asks the engine for late updates only; OnUpdate is switched on separately by SetWin and off by
// OnDisable.
CharacterMenuController::CharacterMenuController() { ReceiveEngineUpdates(engine::EngineUpdates::Late); }

// The subscription begins at injection, so it is dropped here too; after OnDestroy has done it,
// the flag makes this a no-op. The event manager has to outlive a subscribed figure.
CharacterMenuController::~CharacterMenuController() { Unsubscribe(); }

void CharacterMenuController::Inject(Core::ServiceScope& scope) {
  _eventManager = scope.TryResolve<EventManager>();
  // Listening from the injection on, the figure also hears the opening of the first window,
  // which the window manager sends before any component has started.
  Subscribe();
}

void CharacterMenuController::Awake() { _rigidbody = GetComponent<engine::Rigidbody>(); }

void CharacterMenuController::Start() {
  StartRoutine(StartUp());
  // Does nothing if the injection has already subscribed.
  Subscribe();
}

void CharacterMenuController::Subscribe() {
  if (_eventManager && !_subscribed) {
    _eventManager->Subscribe<Skins::ChangePlayerSkinEvent, &CharacterMenuController::OnChangePlayerSkin>(this);
    _eventManager->Subscribe<MainSceneScreen::OpenScreenMainSceneEvent,
                             &CharacterMenuController::OnOpenScreenMainScene>(this);
    _eventManager->Subscribe<Skins::ShowActiveSkinEvent, &CharacterMenuController::OnShowActiveSkin>(this);
    _subscribed = true;
  }
}

engine::Routine CharacterMenuController::StartUp() {
  // The first idle trigger and skin are applied at the end of the frame, not within Start itself.
  co_await engine::Wait::EndOfFrame();
  SetIdle();
  SetActiveSkin();
}

void CharacterMenuController::OnDisable() { Torvane::TimeManagement::DisableUpdates(this); }

void CharacterMenuController::OnDestroy() { Unsubscribe(); }

void CharacterMenuController::Unsubscribe() {
  if (!_subscribed || !_eventManager) return;
  _eventManager->Unsubscribe<Skins::ChangePlayerSkinEvent, &CharacterMenuController::OnChangePlayerSkin>(this);
  _eventManager->Unsubscribe<MainSceneScreen::OpenScreenMainSceneEvent,
                             &CharacterMenuController::OnOpenScreenMainScene>(this);
  _eventManager->Unsubscribe<Skins::ShowActiveSkinEvent, &CharacterMenuController::OnShowActiveSkin>(this);
  _subscribed = false;
}

void CharacterMenuController::SetIdle() {
  if (IsRandom && !IdleAnimations.empty()) {
    // One cycle at a time: every window change calls this again.
    StopRoutine(_randomIdle);
    _randomIdle = StartRoutine(RandomIdle());
  } else {
    SetAnimation(IdleAnimation);
  }
}

bool CharacterMenuController::RandomIdleRunning() const { return _randomIdle.IsRunning(); }

// Never ends by itself; SetIdle stops it before starting another. The list must not be empty,
// which SetIdle checks before starting it.
engine::Routine CharacterMenuController::RandomIdle() {
  for (;;) {
    SetAnimation(Utils::RandUtils::GetRandomObject(IdleAnimations));
    co_await engine::Wait::Seconds(DurationAnimation);
  }
}

void CharacterMenuController::SetRandomAnimation() {
  // A single trigger that leaves a running random cycle alone, so the cycle's next pick follows on
  // its own schedule.
  if (!IdleAnimations.empty()) SetAnimation(Utils::RandUtils::GetRandomObject(IdleAnimations));
}

void CharacterMenuController::SetAnimation(const std::string& trigger) {
  // An empty name means no animation is set up, and inactive animators are passed over.
  if (trigger.empty()) return;
  for (engine::Animator* a : Animators)
    if (a && a->IsActiveAndEnabled()) a->SetTrigger(trigger);
}

void CharacterMenuController::SetWin() {
  if (_rigidbody) {
    _rigidbody->SetUseGravity(true);
    // The body has to stop being kinematic before the push below, as forces do not move a
    // kinematic body. VelocityChange then applies the jump regardless of mass.
    _rigidbody->SetIsKinematic(false);
    _rigidbody->WakeUp();
    _rigidbody->AddForce(_jumpVelocity, engine::ForceMode::VelocityChange);
  }
  SetAnimation(WinAnimation);
  // From here on OnUpdate runs and keeps the launched body upright.
  Torvane::TimeManagement::EnableUpdates(this);
}

void CharacterMenuController::OnUpdate() {
  if (!_rigidbody) return;
  // Self-righting: steer the up vector the spin is about to reach back to world up.
  engine::Vec3 omega = _rigidbody->AngularVelocity();
  float speed = glm::length(omega);
  engine::Vec3 up = GetTransform().Up();
  engine::Vec3 predicted = up;
  // Dividing by the speed gives the spin axis, so a body that hardly spins skips this and uses its
  // present up vector.
  if (speed > 1e-6f) {
    // Looks ahead by speed * _stability / _stabilitySpeed radians. At 2 rad/s with values 0.3 and
    // 2 this is 0.3 rad, about 17.2 degrees. _stabilitySpeed must not be zero.
    float degrees = speed * kRadiansToDegrees * _stability / _stabilitySpeed;
    predicted = glm::angleAxis(glm::radians(degrees), omega / speed) * up;
  }
  // The cross product gives the axis that turns the predicted up towards world up, with a length
  // that is the sine of the tilt. Tilted 30 degrees without spin and with _stabilitySpeed 2, the
  // torque is 0.5 * 4 = 2; upright it is zero.
  engine::Vec3 torque = glm::cross(predicted, engine::Vec3(0, 1, 0)) * _stabilitySpeed * _stabilitySpeed;
  _rigidbody->AddTorque(torque);
}

void CharacterMenuController::PlaceStandPoint(engine::Transform& pos) {
  // A stand point that follows the screen may not have placed itself yet this frame.
  if (auto* anchor = pos.GetGameObject().GetComponent<engine::ScreenGroundAnchor>()) anchor->Place();
}

void CharacterMenuController::StandAt(engine::Transform* pos) {
  if (!pos || !CharObject) return;
  // Must come before the position is read, or the figure could be put at the anchor's outdated
  // place.
  PlaceStandPoint(*pos);
  _standPoint = pos;
  // Remembered so that LateUpdate can tell a moved stand point from a moved figure.
  _standPlacedAt = pos->Position();
  CharObject->GetTransform().SetPositionAndRotation(_standPlacedAt, pos->Rotation());
}

void CharacterMenuController::LateUpdate() {
  if (!_standPoint || !CharObject) return;
  PlaceStandPoint(*_standPoint);
  const engine::Vec3 now = _standPoint->Position();
  // Only a moved point moves the figure: a win hop or a turn by drag is left alone.
  if (glm::length(now - _standPlacedAt) < 1e-4f) return;
  _standPlacedAt = now;
  // Only the position is written, so a rotation the figure has gained since StandAt is kept.
  CharObject->GetTransform().SetPosition(now);
}

void CharacterMenuController::SetForMain() {
  // Brings a hidden figure back as well, since StandAt sets its position again.
  StandAt(MainPos);
  SetIdle();
  SetActiveSkin();
}

void CharacterMenuController::SetForSkin() {
  StandAt(SkinPos);
  SetIdle();
  SetActiveSkin();
}

void CharacterMenuController::SetForShopSkin() {
  StandAt(SkinShopPos);
  SetIdle();
  SetActiveSkin();
}

void CharacterMenuController::SetForShop() {
  SetVisibleCharObject(false);
  SetActiveSkin();
}

void CharacterMenuController::SetForSetting() { SetVisibleCharObject(false); }

void CharacterMenuController::SetVisibleCharObject(bool visible) {
  if (visible) {
    SetIdle();
    return;
  }
  // Forgetting the stand point keeps LateUpdate from pulling the hidden figure back into view when
  // that point moves.
  _standPoint = nullptr;
  if (CharObject) CharObject->GetTransform().SetPosition(kHidden);
}

void CharacterMenuController::SetActiveSkin() {
  if (!NotSettingAnimAnfPos && SkinController) SkinController->SetActiveSkin();
}

void CharacterMenuController::OnChangePlayerSkin(const Skins::ChangePlayerSkinEvent& e) {
  if (NotSettingAnimAnfPos) return;
  // The active skins go on first and the event's skin over them; in the opposite order
  // SetActiveSkin would have the last word.
  SetActiveSkin();
  if (SkinController) SkinController->SetSkin(e.Type, e.SkinId);
}

void CharacterMenuController::OnShowActiveSkin() {
  if (!NotSettingAnimAnfPos) SetActiveSkin();
}

void CharacterMenuController::OnOpenScreenMainScene(const MainSceneScreen::OpenScreenMainSceneEvent& e) {
  // A figure with the flag set keeps its place whatever screen opens.
  if (NotSettingAnimAnfPos || !e.Screen) return;
  switch (e.Screen->Type()) {
    case MainSceneScreenType::MainMenu: SetForMain(); break;
    case MainSceneScreenType::Settings: SetVisibleCharObject(false); break;
    case MainSceneScreenType::Skins: SetForSkin(); break;
    case MainSceneScreenType::Shop:
      // The figure is moved out of view but still gets the active skin, unlike in the settings
      // case, which only hides it.
      SetVisibleCharObject(false);
      SetActiveSkin();
      break;
    // Other screens leave the figure's place, animation and skin as they are.
    default: break;
  }
}

}  // namespace Kelvash::Character
